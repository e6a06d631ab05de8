// A scan over a full general grid (9999 records x 512 items) that finds
// nothing, exact and ignoring case, width and kana; and replace-all over
// the same area. Events are let through as the dialogs do (every 5 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "app/HeadlessUi.h"
#include "editor/Search.h"

namespace {

// Answers every question with Ok and chooses no file, so a session that asks or reports never
// blocks the timed loop.
class NoUi : public talo::HeadlessUi {
 public:
  talo::Answer Ask(std::string_view, std::string_view, talo::Buttons, talo::Answer, talo::Icon) override {
    return talo::Answer::Ok;
  }
  void Message(std::string_view, std::string_view, talo::Icon) override {}
  std::optional<std::string> ChooseOpenFile(const talo::FileDialog&) override { return {}; }
  std::optional<std::string> ChooseSaveFile(const talo::FileDialog&) override { return {}; }
};

// Check box and two boxes as the session reads them: box 1 returns box1, any other box returns
// box2, and every setter ignores its argument so the texts stay as the benchmark sets them.
struct Dialog : talo::SearchDialogView {
  bool checked = true;
  // The search text appears in none of FillGrid's samples, so the scan visits every cell and finds
  // nothing.
  std::string box1 = "該当なし", box2 = "x";
  bool ModeChecked() const override { return checked; }
  void SetModeChecked(bool) override {}
  std::string BoxText(int box) const override { return box == 1 ? box1 : box2; }
  void SetBoxText(int, const std::string&) override {}
  void SetCancelCaption(std::string_view) override {}
};

void FillGrid(talo::App& app) {
  const std::vector<std::string> samples = {"1", "23", "abc", "体重", "12.5", "はい", "2024/01/02", "ｱｲｳ", "欠損", "999"};
  app.Doc.FileProperty.SystemName = "TALO";
  app.Doc.NEntRec = 9999;
  app.Doc.NEntItem = 512;
  app.FileOpened = true;
  // Rows 0..10000 and columns 0..512 leave row 0 and column 0 free, since cells are written from
  // 1. The samples cycle across rows: 512 % 10 is 2, so row 1 starts with "1" and row 2 with
  // "abc".
  app.Doc.Cells.SetRows(10001);
  app.Doc.Cells.SetCols(513);
  std::size_t k = 0;
  for (int r = 1; r <= 9999; ++r)
    for (int c = 1; c <= 512; ++c) app.Doc.Cells.SetText(r, c, samples[k++ % samples.size()]);
  app.View.SetCurrent(1, 1);
  // Current cell (1,1) and a selection to (9999,512) make the search area the whole filled grid.
  app.View.SetSelection(9999, 512);
}

void BM_ScanWithoutMatch(benchmark::State& state) {
  talo::App app;
  NoUi ui;
  FillGrid(app);
  Dialog dialog;
  // Arg 0 checks the mode box (exact); Arg 1 leaves it off.
  dialog.checked = state.range(0) == 0;
  talo::SearchSession s(app, ui, dialog, talo::SearchDialogKind::Search);
  s.eventIntervalMs = 5;
  s.SetUp();
  for (auto _ : state) {
    s.BoxEdited();
    s.Forward();
  }
  state.SetLabel(dialog.checked ? "exact" : "ignoring case, width, kana");
  state.counters["cells_per_s"] = benchmark::Counter(9999.0 * 512, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ScanWithoutMatch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ReplaceAll(benchmark::State& state) {
  talo::App app;
  NoUi ui;
  FillGrid(app);
  Dialog dialog;
  // Left unchecked, so "ABC" meets the "abc" cells.
  dialog.checked = false;
  talo::SearchSession s(app, ui, dialog, talo::SearchDialogKind::Replace);
  s.eventIntervalMs = 5;
  s.SetUp();
  for (auto _ : state) {
    // "ABC" meets every "abc"; the next round puts them back.
    dialog.box1 = "ABC";
    dialog.box2 = "xyz";
    s.ReplaceAll();
    dialog.box1 = "xyz";
    dialog.box2 = "abc";
    s.ReplaceAll();
  }
  // Two replace passes per round, each over 9999 × 512 = 5,119,488 cells.
  state.counters["cells_per_s"] = benchmark::Counter(2 * 9999.0 * 512, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReplaceAll)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
