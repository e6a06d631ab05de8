// The editing commands on a full-size data set (9999 records x 512 items):
// inserting one item, deleting ten items, pasting 20 whole item columns,
// deleting 1000 records and pasting 1000 whole records.
#include <benchmark/benchmark.h>

#include <string>

#include "app/App.h"
#include "app/Menus.h"
#include "editor/EditCommands.h"

namespace {

class QuietUi : public talo::Ui {
 public:
  talo::Answer Ask(std::string_view, std::string_view, talo::Buttons, talo::Answer, talo::Icon) override {
    return talo::Answer::Yes;
  }
  void Message(std::string_view, std::string_view, talo::Icon) override {}
  std::optional<std::string> ChooseOpenFile(const talo::FileDialog&) override { return std::nullopt; }
  std::optional<std::string> ChooseSaveFile(const talo::FileDialog&) override { return std::nullopt; }
};

// Records fill items 1 to `used`; the items after them are blank.
void FullApp(talo::App& app, int used) {
  app.Doc.FileProperty.SystemName = "TALO";
  app.FileOpened = true;
  app.NMaxItem = 512;
  app.Doc.NEntItem = 512;
  app.Doc.NEntRec = 9999;
  app.Doc.Cells.SetCols(513);
  app.Doc.Cells.SetRows(10001);
  for (int c = 1; c <= used; ++c) app.Doc.ItemTable[static_cast<std::size_t>(c)].Name = "項目" + std::to_string(c);
  for (int r = 1; r <= 9999; ++r) {
    std::vector<std::string> row(513);
    row[0] = std::to_string(r);
    for (int c = 1; c <= used; ++c) row[static_cast<std::size_t>(c)] = std::to_string((r * 7 + c) % 1000);
    app.Doc.Cells.SetRowTexts(r, row);
  }
}

template <typename Setup, typename Command>
void Run(benchmark::State& state, int used, Setup setup, Command command) {
  QuietUi ui;
  talo::EditCommandsView view;
  for (auto _ : state) {
    state.PauseTiming();
    talo::App app;
    FullApp(app, used);
    setup(app, ui);
    state.ResumeTiming();
    command(app, ui, view);
    benchmark::DoNotOptimize(app.Doc.Cells.Text(1, 1));
  }
}

void BM_InsertOneItem(benchmark::State& state) {
  Run(state, 400, [](talo::App& app, talo::Ui&) { app.View.SetCurrent(1, 2); }, talo::InsItem);
}
BENCHMARK(BM_InsertOneItem)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeleteTenItems(benchmark::State& state) {
  Run(state, 400, [](talo::App& app, talo::Ui&) {
    app.View.SetCurrent(1, 2);
    app.View.SetSelection(1, 11);
  }, talo::DelItem);
}
BENCHMARK(BM_DeleteTenItems)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PasteTwentyItemColumns(benchmark::State& state) {
  Run(state, 400, [](talo::App& app, talo::Ui& ui) {
    app.View.SetCurrent(1, 1);
    app.View.SetSelection(9999, 20);
    talo::CopyRec(app, ui);
    app.View.SetCurrent(1, 3);
  }, talo::PasteRec);
}
BENCHMARK(BM_PasteTwentyItemColumns)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeleteThousandRecords(benchmark::State& state) {
  Run(state, 512, [](talo::App& app, talo::Ui&) {
    app.View.SetCurrent(10, 1);
    app.View.SetSelection(1009, 1);
  }, talo::DelRec);
}
BENCHMARK(BM_DeleteThousandRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PasteThousandRecords(benchmark::State& state) {
  Run(state, 512, [](talo::App& app, talo::Ui& ui) {
    app.View.SetCurrent(1, 1);
    app.View.SetSelection(1000, 512);
    talo::CopyRec(app, ui);
    app.Doc.NEntRec = 8999;  // room for the copies
    app.Doc.Cells.SetRows(9001);
    app.View.SetCurrent(5, 1);
  }, talo::PasteRec);
}
BENCHMARK(BM_PasteThousandRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
