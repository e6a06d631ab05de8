// The editing commands on a full-size data set (9999 records x 512 items):
// inserting one item, deleting ten items, pasting 20 whole item columns,
// deleting 1000 records and pasting 1000 whole records; undoing and redoing
// the item commands; pasting a 1000 x 50 block of another program's text
// with the value checks.
#include <benchmark/benchmark.h>

#include <string>

#include "app/App.h"
#include "app/HeadlessUi.h"
#include "app/Menus.h"
#include "editor/EditCommands.h"
#include "editor/UndoRedo.h"
#include "platform/Tsv.h"

namespace {

// Answers Yes, so commands go on past any confirmation. The clipboard is a plain field: text
// copied by CopyRec or set by a setup is what a later paste reads back.
class QuietUi : public talo::HeadlessUi {
 public:
  talo::Answer Ask(std::string_view, std::string_view, talo::Buttons, talo::Answer, talo::Icon) override {
    return talo::Answer::Yes;
  }
  void Message(std::string_view, std::string_view, talo::Icon) override {}
  std::optional<std::string> ChooseOpenFile(const talo::FileDialog&) override { return std::nullopt; }
  std::optional<std::string> ChooseSaveFile(const talo::FileDialog&) override { return std::nullopt; }
  // Holds nothing until a copy or a setup fills it; ClipboardText returns it unchanged.
  std::optional<std::string> clipboard;
  std::optional<std::string> ClipboardText() override { return clipboard; }
  void SetClipboardText(std::string_view text) override { clipboard = std::string(text); }
};

// Records fill items 1 to `used`; the items after them are blank.
void FullApp(talo::App& app, int used) {
  app.Doc.FileProperty.SystemName = "TALO";
  app.FileOpened = true;
  app.NMaxItem = 512;
  app.Doc.NEntItem = 512;
  app.Doc.NEntRec = 9999;
  app.Doc.Cells.SetCols(513);
  // 10001 rows cover row 0, records 1 to 9999 and one spare row after the last record.
  app.Doc.Cells.SetRows(10001);
  // Only the used items get names: with 400, items 401 to 512 stay unnamed and empty in every
  // record.
  for (int c = 1; c <= used; ++c) app.Doc.ItemTable[static_cast<std::size_t>(c)].Name = "項目" + std::to_string(c);
  for (int r = 1; r <= 9999; ++r) {
    std::vector<std::string> row(513);
    row[0] = std::to_string(r);
    // For example, r=2, c=5 gives (14+5)%1000 = 19.
    for (int c = 1; c <= used; ++c) row[static_cast<std::size_t>(c)] = std::to_string((r * 7 + c) % 1000);
    app.Doc.Cells.SetRowTexts(r, row);
  }
}

// Selects which phase Run puts inside the timed region.
enum class Timed { Command, Undo, Redo };

// Times the command, or its undo (after the command), or its redo (after
// the command and its undo).
template <typename Setup, typename Command>
void Run(benchmark::State& state, int used, Setup setup, Command command, Timed timed = Timed::Command) {
  // Created once per benchmark and reused across iterations, so a clipboard set in one iteration
  // remains until the next setup replaces it.
  QuietUi ui;
  talo::EditCommandsView view;
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration starts from a freshly built 9999-record App, made while timing is paused, so
    // every timed step starts from the same document.
    talo::App app;
    FullApp(app, used);
    setup(app, ui);
    // For Undo the command runs first, and for Redo the command and then its undo, all untimed, so
    // there is something to undo or redo.
    if (timed != Timed::Command) {
      command(app, ui, view);
      if (timed == Timed::Redo) talo::UndoEdit(app, ui, view);
    }
    state.ResumeTiming();
    if (timed == Timed::Command) command(app, ui, view);
    else if (timed == Timed::Undo) talo::UndoEdit(app, ui, view);
    else talo::RedoEdit(app, ui, view);
    // Reading a cell keeps the timed step from being optimised away.
    benchmark::DoNotOptimize(app.Doc.Cells.Text(1, 1));
  }
}

void InsertOneItemSetup(talo::App& app, talo::Ui&) { app.View.SetCurrent(1, 2); }

void BM_InsertOneItem(benchmark::State& state) { Run(state, 400, InsertOneItemSetup, talo::InsItem); }
BENCHMARK(BM_InsertOneItem)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_InsertOneItemUndo(benchmark::State& state) { Run(state, 400, InsertOneItemSetup, talo::InsItem, Timed::Undo); }
BENCHMARK(BM_InsertOneItemUndo)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_InsertOneItemRedo(benchmark::State& state) { Run(state, 400, InsertOneItemSetup, talo::InsItem, Timed::Redo); }
BENCHMARK(BM_InsertOneItemRedo)->Unit(benchmark::kMillisecond)->Iterations(3);

void DeleteTenItemsSetup(talo::App& app, talo::Ui&) {
  app.View.SetCurrent(1, 2);
  // With the current cell at (1,2), this selection spans ten item columns, 2 to 11.
  app.View.SetSelection(1, 11);
}

void BM_DeleteTenItems(benchmark::State& state) { Run(state, 400, DeleteTenItemsSetup, talo::DelItem); }
BENCHMARK(BM_DeleteTenItems)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_DeleteTenItemsUndo(benchmark::State& state) {
  Run(state, 400, DeleteTenItemsSetup, talo::DelItem, Timed::Undo);
}
BENCHMARK(BM_DeleteTenItemsUndo)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_DeleteTenItemsRedo(benchmark::State& state) {
  Run(state, 400, DeleteTenItemsSetup, talo::DelItem, Timed::Redo);
}
BENCHMARK(BM_DeleteTenItemsRedo)->Unit(benchmark::kMillisecond)->Iterations(3);

void PasteTwentyItemColumnsSetup(talo::App& app, talo::Ui& ui) {
  app.View.SetCurrent(1, 1);
  // From (1,1) to (9999,20), the selection covers every record of items 1 to 20. CopyRec puts it
  // on the clipboard, and the current cell then moves to item 3 for the paste.
  app.View.SetSelection(9999, 20);
  talo::CopyRec(app, ui);
  app.View.SetCurrent(1, 3);
}

void BM_PasteTwentyItemColumns(benchmark::State& state) {
  Run(state, 400, PasteTwentyItemColumnsSetup, talo::PasteRec);
}
BENCHMARK(BM_PasteTwentyItemColumns)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_PasteTwentyItemColumnsUndo(benchmark::State& state) {
  Run(state, 400, PasteTwentyItemColumnsSetup, talo::PasteRec, Timed::Undo);
}
BENCHMARK(BM_PasteTwentyItemColumnsUndo)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_PasteTwentyItemColumnsRedo(benchmark::State& state) {
  Run(state, 400, PasteTwentyItemColumnsSetup, talo::PasteRec, Timed::Redo);
}
BENCHMARK(BM_PasteTwentyItemColumnsRedo)->Unit(benchmark::kMillisecond)->Iterations(3);

// 1000 rows of 50 values from another program, pasted at record 2000 over
// items of every checked kind: numbers (one with a full-width digit and a
// comma), codes, dates, times and multiple answers.
void BM_PasteClipboardBlock(benchmark::State& state) {
  // All 512 items are filled, so the pasted block overwrites values that are already there.
  Run(state, 512, [](talo::App& app, talo::Ui& ui) {
    const int types[] = {talo::ItemType::Continuous, talo::ItemType::SaFixed, talo::ItemType::Date,
                         talo::ItemType::Time, talo::ItemType::MaNumeric};
    for (int c = 1; c <= 50; ++c) {
      talo::ItemDef& d = app.Doc.ItemTable[static_cast<std::size_t>(c)];
      // types[c % 5] cycles through the five kinds: c=5 gives Continuous, c=1 SaFixed and c=4
      // MaNumeric.
      d.Type = types[c % 5];
      d.Missing = "9";
      // Only the two code kinds get five labelled codes; the other kinds get none.
      d.NCode = d.Type == talo::ItemType::SaFixed || d.Type == talo::ItemType::MaNumeric ? 5 : 0;
      for (int k = 1; k <= d.NCode; ++k) d.Code(k).CodeLabel = "c" + std::to_string(k);
    }
    talo::TextBlock rows(1000);
    for (int i = 0; i < 1000; ++i)
      for (int c = 1; c <= 50; ++c) {
        switch (app.Doc.ItemTable[static_cast<std::size_t>(c)].Type) {
          // Every seventh row, starting with row 0, carries the full-width text with a comma in
          // place of a plain number.
          case talo::ItemType::Continuous: rows[static_cast<std::size_t>(i)].push_back(i % 7 ? std::to_string(i * 3 + c) : "１２，５"); break;
          case talo::ItemType::SaFixed: rows[static_cast<std::size_t>(i)].push_back(std::to_string(i % 5 + 1)); break;
          case talo::ItemType::Date: rows[static_cast<std::size_t>(i)].push_back("2024/" + std::to_string(i % 12 + 1) + "/15"); break;
          case talo::ItemType::Time: rows[static_cast<std::size_t>(i)].push_back(std::to_string(i % 24) + ":30"); break;
          // Reached only by MaNumeric, the last of the five kinds.
          default: rows[static_cast<std::size_t>(i)].push_back("4,1-2"); break;
        }
      }
    // The cast holds because Run passes its own QuietUi as ui.
    static_cast<QuietUi&>(ui).clipboard = talo::EncodeTsv(rows);
    app.View.SetCurrent(2000, 1);
  }, talo::PasteRec);
}
BENCHMARK(BM_PasteClipboardBlock)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeleteThousandRecords(benchmark::State& state) {
  Run(state, 512, [](talo::App& app, talo::Ui&) {
    // Rows 10 to 1009 inclusive make exactly 1000 records.
    app.View.SetCurrent(10, 1);
    app.View.SetSelection(1009, 1);
  }, talo::DelRec);
}
BENCHMARK(BM_DeleteThousandRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PasteThousandRecords(benchmark::State& state) {
  Run(state, 512, [](talo::App& app, talo::Ui& ui) {
    app.View.SetCurrent(1, 1);
    // Copies records 1 to 1000 across all 512 items.
    app.View.SetSelection(1000, 512);
    talo::CopyRec(app, ui);
    // The count drops to 8999 with rows 0 to 9000, so the 1000 copies fit within the full
    // 9999-record size.
    app.Doc.NEntRec = 8999;  // room for the copies
    app.Doc.Cells.SetRows(9001);
    app.View.SetCurrent(5, 1);
  }, talo::PasteRec);
}
BENCHMARK(BM_PasteThousandRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
