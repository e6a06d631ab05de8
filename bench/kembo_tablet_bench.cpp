// The posture tablet on a full KEMBO file (9999 observations).
// Targets: a commit from the tablet (cells, category, the grid window's
// row, caption and figure) in under 20 ms; a timer tick in under 1 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "app/ConsoleUi.h"
#include "data/PropertyFile.h"
#include "editor/DataWindow.h"
#include "posture/AcTable.h"
#include "posture/KemboTablet.h"
#include "support/SampleData.h"

namespace {

struct StillClock : talo::Clock {
  int now = 12 * 3600;
  int SecondsOfDay() const override { return now; }
};

talo::App FullKemboFile() {
  talo::App a;
  talo::ConsoleUi ui;
  a.ProgramDir = std::string(TALO_SOURCE_DIR) + "/programdir/";
  a.Settings.PropFilePath = a.ProgramFile("kembo.ifp");
  talo::LoadPropertyFile(a, ui);
  talo::LoadAcTable(a, ui);
  talo::sample::FillKemboObservations(a, 5000, 1);
  a.Doc.NEntRec = 9999;
  a.FileOpened = true;
  return a;
}

void BM_TabletCommit(benchmark::State& state) {
  talo::App app = FullKemboFile();
  talo::ConsoleUi ui;
  talo::DataWindowView gridView;
  talo::DataWindow grid(app, ui, gridView);
  grid.ShowLoadedGrid();
  talo::TabletView view;
  StillClock clock;
  talo::KemboTablet tablet(app, ui, view, &grid, clock);
  tablet.Load();
  grid.MoveTo(app.Doc.NEntRec / 2, 2);
  tablet.Activated();
  int back = 1;
  for (auto _ : state) {
    back = back % 4 + 1;  // every commit changes the back code and the category
    tablet.Click(talo::TabletGroup::Back, back);
    tablet.Exec();
  }
  state.counters["records"] = app.Doc.NEntRec;
}
BENCHMARK(BM_TabletCommit)->Unit(benchmark::kMicrosecond);

void BM_TimerTick(benchmark::State& state) {
  talo::App app = FullKemboFile();
  talo::ConsoleUi ui;
  talo::TabletView view;
  StillClock clock;
  talo::KemboTablet tablet(app, ui, view, nullptr, clock);
  tablet.Load();
  talo::StartKemboTimer(app, ui, "00:00:30", true, true, tablet.Timer(), clock);
  tablet.TimerStarted();
  for (auto _ : state) {
    ++clock.now;
    tablet.Tick();
  }
}
BENCHMARK(BM_TimerTick)->Unit(benchmark::kMicrosecond);

}  // namespace
