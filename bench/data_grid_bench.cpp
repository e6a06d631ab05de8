// The data grid window on a full-size general file (9999 records x 512
// items): opening it (read + grid set-up; the Qt view then paints only the
// visible cells) and one committed cell edit, which must take no visible time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QScrollBar>
#include <cstdlib>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "app/HeadlessUi.h"
#include "data/DataFile.h"
#include "editor/DataWindow.h"
#include "editor/ui/frmDataEdit.h"
#include "platform/Text.h"

namespace {

using namespace talo;

// Answers every question No, drops messages and cancels both file dialogs, so loading and
// committing never wait on a prompt.
struct QuietUi : HeadlessUi {
  Answer Ask(std::string_view, std::string_view, Buttons, Answer, Icon) override { return Answer::No; }
  void Message(std::string_view, std::string_view, Icon) override {}
  std::optional<std::string> ChooseOpenFile(const FileDialog&) override { return std::nullopt; }
  std::optional<std::string> ChooseSaveFile(const FileDialog&) override { return std::nullopt; }
};

// A folder with a template of 512 items and the full-size data file.
struct FullFile {
  std::string dir;
  FullFile() {
    dir = (std::filesystem::temp_directory_path() / "talo-grid-bench/").string();
    std::filesystem::create_directories(dir);
    // The header ends with the item count 512, and one line per item is appended below it.
    std::string ifp = "TALO\nNORMAL\n\n\n\n\n\n512\n";
    for (int i = 1; i <= 512; ++i) {
      // Every third item gets type 3 with the labels a, b and c; the others get type 2 with empty
      // labels.
      int type = i % 3 == 0 ? 3 : 2;
      ifp += std::to_string(i) + ",\"項目" + std::to_string(i) + "\",\"\"," + std::to_string(type) +
             ",\"999\",\"\",800," + (type == 3 ? "3,\"a\",\"b\",\"c\"" : "3,\"\",\"\",\"\"") + "\n";
    }
    WriteCp932File(dir + "normal.ifp", ifp);
    App app;
    QuietUi ui;
    Setup(app);
    // The document read here is then overwritten with 9999 generated records and saved as
    // full.crd.
    app.DataFilePath = dir + "無題.crd";
    ReadDataFile(app, ui);
    app.Doc.NEntRec = 9999;
    // There are rows 0 to 10000, and records fill rows 1 to 9999, so row 0 and row 10000 are left
    // unfilled.
    app.Doc.Cells.SetRows(10001);
    for (int r = 1; r <= 9999; ++r) {
      std::vector<std::string> row(513);
      row[0] = std::to_string(r);
      // Column 0 holds the record number. Items divisible by 3 get a code from 1 to 3: r=1, c=3
      // gives 1+(4%3)=2. Other items get a number below 1000: r=1, c=1 gives 8.
      for (int c = 1; c <= 512; ++c) row[static_cast<std::size_t>(c)] = c % 3 == 0 ? std::to_string(1 + (r + c) % 3) : std::to_string((r * 7 + c) % 1000);
      app.Doc.Cells.SetRowTexts(r, row);
    }
    app.DataFilePath = dir + "full.crd";
    if (!WriteDataFile(app, ui)) throw std::runtime_error("could not write the full-size file");
  }
  void Setup(App& app) const {
    app.ProgramDir = dir;
    app.Settings.PropFilePath = dir + "normal.ifp";
  }
};

// Built on the first call and then shared, so the file exists before any benchmark's timed loop
// and is generated only once per process.
const FullFile& File() {
  static FullFile file;
  return file;
}

void BM_OpenFullFile(benchmark::State& state) {
  const FullFile& file = File();
  for (auto _ : state) {
    App app;
    QuietUi ui;
    DataWindowView view;
    file.Setup(app);
    app.DataFilePath = file.dir + "full.crd";
    app.FileOpened = true;
    DataWindow window(app, ui, view);
    // Checking NEntRec also catches a load that reports success but reads a different number of
    // records.
    if (!window.Load() || app.Doc.NEntRec != 9999) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(app.Doc.Cells.Rows());
  }
  state.counters["resident_MB"] = static_cast<double>(bench::ResidentBytes()) / 1e6;
}
BENCHMARK(BM_OpenFullFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// Loads the full file into a DataWindow outside any timed loop. The members app, ui and view are
// declared before window, so they are built before it and destroyed after it.
struct OpenWindow {
  App app;
  QuietUi ui;
  DataWindowView view;
  std::unique_ptr<DataWindow> window;
  OpenWindow() {
    File().Setup(app);
    app.DataFilePath = File().dir + "full.crd";
    app.FileOpened = true;
    window = std::make_unique<DataWindow>(app, ui, view);
    window->Load();
  }
};

void BM_CommitCell(benchmark::State& state) {
  OpenWindow w;
  // Moving first keeps the move out of the timed commits, which then all edit the current cell.
  w.window->MoveTo(5000, 2);
  int k = 0;
  for (auto _ : state) {
    // Alternates a full-width text with an ASCII one, so each commit changes the cell's value.
    std::string text = (++k % 2) ? "１２３．５０" : "77";
    if (!w.window->CommitEdit(5000, 2, text)) state.SkipWithError("refused");
  }
}
BENCHMARK(BM_CommitCell)->Unit(benchmark::kMicrosecond);

// A commit in the empty row after the last record: the 9999th record.
void BM_CommitNewRecord(benchmark::State& state) {
  OpenWindow w;
  for (auto _ : state) {
    state.PauseTiming();
    // Restored with timing paused: 9998 records and a blank row 9999. Moving to record 1 and back
    // then enters the new-record row again before each commit.
    w.app.Doc.NEntRec = 9998;
    w.app.Doc.Cells.SetRows(10000);
    w.app.Doc.Cells.SetText(9999, 0, "");
    w.window->MoveTo(1, 2);
    w.window->MoveTo(9999, 2);
    state.ResumeTiming();
    std::string text = "150";
    // Success needs both an accepted commit and the empty row having become record 9999.
    if (!w.window->CommitEdit(9999, 2, text) || w.app.Doc.NEntRec != 9999) state.SkipWithError("no record");
  }
}
BENCHMARK(BM_CommitNewRecord)->Unit(benchmark::kMicrosecond);

// Entering the new-record row fills its 512 cells with missing texts.
void BM_EnterNewRecordRow(benchmark::State& state) {
  OpenWindow w;
  // With 9998 records, row 9999 is the new-record row. The loop alternates between it and the last
  // record, so every other step enters it again.
  w.app.Doc.NEntRec = 9998;
  int k = 0;
  for (auto _ : state) w.window->MoveTo((++k % 2) ? 9999 : 9998, 2);
}
BENCHMARK(BM_EnterNewRecordRow)->Unit(benchmark::kMicrosecond);

// Makes one QApplication on first use and never deletes it. It uses the offscreen platform unless
// QT_QPA_PLATFORM is already set. argc and argv are static because Qt keeps references to them.
QApplication& Qt() {
  static int argc = 1;
  static char name[] = "data_grid_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QApplication(argc, argv);
  }();
  return *app;
}

// From the click to a painted window: read, set up the grid and the view,
// lay out and paint once.
void BM_ShowFullFileWindow(benchmark::State& state) {
  Qt();
  const FullFile& file = File();
  for (auto _ : state) {
    App app;
    QuietUi ui;
    file.Setup(app);
    app.DataFilePath = file.dir + "full.crd";
    app.FileOpened = true;
    auto* window = new frmDataEdit(app, ui);
    window->resize(1200, 800);
    window->show();
    if (!window->Load()) state.SkipWithError("load failed");
    // grab() renders the widget into a pixmap, so the layout and one full paint fall inside the
    // timed loop.
    QPixmap shot = window->grab();
    benchmark::DoNotOptimize(shot.width());
    window->Rules().Closed();
    delete window;
  }
}
BENCHMARK(BM_ShowFullFileWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

// Page Down through the records and paint: only the visible cells are drawn.
void BM_ScrollAndPaint(benchmark::State& state) {
  Qt();
  OpenWindow w;
  frmDataEdit window(w.app, w.ui);
  window.resize(1200, 800);
  window.show();
  // Sets up the view from the data that OpenWindow already loaded, so no file is read here.
  window.Rules().ShowLoadedGrid();
  QScrollBar* bar = window.vsfMain()->verticalScrollBar();
  for (auto _ : state) {
    int next = bar->value() + bar->pageStep();
    // Steps down one page per iteration and wraps to the top past the maximum, so the loop never
    // stalls on the last page.
    bar->setValue(next > bar->maximum() ? 0 : next);
    // Only the viewport is grabbed, so the timing covers painting the visible cells.
    QPixmap shot = window.vsfMain()->viewport()->grab();
    benchmark::DoNotOptimize(shot.width());
  }
}
BENCHMARK(BM_ScrollAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace
