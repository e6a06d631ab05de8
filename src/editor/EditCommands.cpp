/*
 * Carries out the grid's menu commands on items and records: insert, delete, copy, paste, clear,
 * hide and show. Each command reads the current cell and selection from app.View, orders and
 * clamps them to a range, and checks the limits, warning in a message box when it refuses.
 * Deletions first ask for confirmation. The change itself goes to Execute as one command object,
 * and afterwards the view is told to update its caption, item information, KEMBO posture figure or
 * layout. Around record moves, TidyNewRecordRow keeps the new-record row after the last record
 * showing either missing-value texts or nothing, so that those texts never become part of a
 * record.
 */
#include "editor/EditCommands.h"

#include <algorithm>
#include <utility>

#include "app/EditPath.h"
#include "app/Menus.h"
#include "data/DocCommands.h"
#include "editor/ClipboardBlock.h"
#include "editor/DataWindow.h"
#include "platform/Text.h"

namespace talo {

namespace {

constexpr const char* kInsertItemError = "項目挿入エラー";
constexpr const char* kInsertError = "挿入エラー";
constexpr const char* kPasteError = "貼付エラー";

ItemDef& Def(App& app, int item) { return app.Doc.ItemTable[static_cast<std::size_t>(item)]; }

// Puts the smaller value first, so a selection dragged from either end gives the same range: (7,
// 3) gives (3, 7).
std::pair<int, int> Ordered(int a, int b) { return a <= b ? std::pair(a, b) : std::pair(b, a); }

// "第3～7" for 3 to 7, and only "第5" when `to` is not above `from`; the caller appends the unit.
std::string Range(int from, int to) {
  std::string text = "第" + std::to_string(from);
  if (to > from) text += "～" + std::to_string(to);
  return text;
}

std::string RecordLimitMessage(const App& app) {
  return "最大レコード数" + std::to_string(app.NMaxRec) + "を越えるので挿入できません";
}

// `r` is the record the command started from.
void Finish(App& app, EditCommandsView& view, int r) {
  // The figure is drawn only for a record row or the new-record row; the caption shows the record
  // count, not the current row.
  if (app.IsKembo() && r >= 1 && r <= app.Doc.NEntRec + 1) {
    const CellStore& g = app.Doc.Cells;
    view.DrawPosture(g.Text(r, 2), g.Text(r, 3), g.Text(r, 4), g.Text(r, 5));
  }
  view.SetCaption(RecordCountCaption(app.Doc.NEntRec));
}

// A column is in use when its item has a name or any record holds non-blank text in it; the
// new-record row is not looked at.
bool ColumnInUse(const App& app, int c) {
  if (!app.Doc.ItemTable[static_cast<std::size_t>(c)].Name.empty()) return true;
  for (int r = 1; r <= app.Doc.NEntRec; ++r)
    if (!TrimView(app.Doc.Cells.Text(r, c)).empty()) return true;
  return false;
}

void Warn(Ui& ui, const std::string& text, const char* title) { ui.Message(text, title, Icon::Warning); }

// The editing commands of items belong to the general system only.
bool GeneralSystem(const App& app) { return !app.IsKembo() && !app.IsSolk(); }

}  // namespace

// With the cursor in the new-record row m, the row is filled with each item's missing-value text,
// and in KEMBO item 1 gets the next time; otherwise the row is emptied. Nothing is done when the
// grid has no row m, that is, when the record limit is reached.
void TidyNewRecordRow(App& app) {
  const int m = app.Doc.NEntRec + 1;
  if (m >= app.Doc.Cells.Rows()) return;
  const bool cursorThere = app.View.Row() == m;
  for (int c = 1; c <= app.Doc.NEntItem; ++c) app.Doc.Cells.SetText(m, c, cursorThere ? Def(app, c).Missing : std::string());
  if (cursorThere && app.IsKembo()) app.Doc.Cells.SetText(m, 1, NewRecordTime(app, m));
}

std::string RecordCountCaption(int nEntRec) {
  return std::string(kDataWindowTitle) + "  [" + std::to_string(nEntRec) + "レコード]";
}

// The definition given to the slots freed at the end of the table when items are removed: a
// visible continuous item without codes, 1000 twips wide.
ItemDef FreedItemDef() {
  ItemDef d;
  d.Type = ItemType::Continuous;
  d.Width = 1000;
  d.Hidden = false;
  d.NCode = 0;
  return d;
}

// An empty result lets the insert go ahead; a count of 0 or less always passes. Inserting pushes
// the last `count` columns of the table out, so a used one among them refuses the insert: with
// NMaxItem 100 and count 2, columns 99 and 100 are checked.
std::string CheckInsertItems(const App& app, int at, int count) {
  if (count <= 0) return {};
  const std::string limit = "最大項目数" + std::to_string(app.NMaxItem) + "を越えるので挿入できません";
  // Every inserted column must fit between the current item and the end of
  // the table, or the columns pushed along would wrap onto each other.
  if (at < 1 || at + count - 1 > app.NMaxItem) return limit;
  for (int c = app.NMaxItem - count + 1; c <= app.NMaxItem; ++c)
    if (ColumnInUse(app, c)) return limit;
  return {};
}

void InsItem(App& app, Ui& ui, EditCommandsView& view) {
  if (!app.FileOpened || !GeneralSystem(app)) return;
  // One blank item is inserted before the current column.
  const int curItem = app.View.Col();
  std::string message = CheckInsertItems(app, curItem, 1);
  if (!message.empty()) {
    Warn(ui, message, kInsertItemError);
    return;
  }
  Execute(app, ui, std::make_unique<InsertItemsCommand>(curItem, 1, LimitsOf(app)));
  view.ShowItemInfo();
  view.SetCaption(RecordCountCaption(app.Doc.NEntRec));
}

void DelItem(App& app, Ui& ui, EditCommandsView& view) {
  if (!app.FileOpened || !GeneralSystem(app) || app.Doc.NEntItem <= 0) return;
  // The selected columns are clamped to 1..NMaxItem, not to NEntItem, and the question defaults to
  // No.
  auto [c1, c2] = Ordered(app.View.Col(), app.View.ColSel());
  c1 = std::max(c1, 1);
  c2 = std::min(c2, app.NMaxItem);
  if (c1 > c2) return;
  Answer a = ui.Ask(Range(c1, c2) + "項目を削除してよろしいですか", "項目削除", Buttons::YesNoCancel, Answer::No,
                    Icon::Question);
  if (a != Answer::Yes) return;
  Execute(app, ui, std::make_unique<RemoveItemsCommand>(c1, c2, LimitsOf(app), FreedItemDef()));
  view.ShowItemInfo();
  view.SetCaption(RecordCountCaption(app.Doc.NEntRec));
}

void InsRec(App& app, Ui& ui, EditCommandsView& view) {
  if (!app.FileOpened) return;
  // The limit is checked before the position, so the warning appears wherever the cursor stands.
  if (app.Doc.NEntRec + 1 > app.NMaxRec) {
    Warn(ui, RecordLimitMessage(app), kInsertError);
    return;
  }
  const int curRec = app.View.Row();
  // Records are inserted before an existing one; new records at the end
  // are typed into the empty row.
  if (app.Doc.NEntRec <= 0 || curRec < 1 || curRec > app.Doc.NEntRec) return;
  // A list holding one empty row inserts a single blank record before the current one.
  Execute(app, ui, std::make_unique<InsertRecordsCommand>(curRec, std::vector<std::vector<std::string>>(1),
                                                          LimitsOf(app)));
  Finish(app, view, curRec);
}

void DelRec(App& app, Ui& ui, EditCommandsView& view) {
  if (!app.FileOpened || app.Doc.NEntRec <= 0) return;
  // A selection that starts below the last record does nothing; its end is cut at the last record.
  auto [r1, r2] = Ordered(app.View.Row(), app.View.RowSel());
  r1 = std::max(r1, 1);
  if (r1 > app.Doc.NEntRec) return;
  r2 = std::min(r2, app.Doc.NEntRec);
  Answer a = ui.Ask(Range(r1, r2) + "レコードを削除してよろしいですか", "レコード削除", Buttons::YesNoCancel,
                    Answer::No, Icon::Question);
  if (a != Answer::Yes) return;

  // The new-record row is no record: it leaves its missing-value texts
  // behind before the rows move.
  const int col = app.View.Col();
  // With the cursor on r1, which is a record, TidyNewRecordRow empties the new-record row instead
  // of filling it before the rows move up.
  app.View.SetCurrent(r1, col);
  TidyNewRecordRow(app);
  Execute(app, ui, std::make_unique<RemoveRecordsCommand>(r1, r2, LimitsOf(app)));
  // The cursor goes to the record that took r1's place, or to the last one: with 3 records and 2
  // to 3 deleted, NEntRec becomes 1 and the cursor goes to row 1; with none left, row 1 is the
  // new-record row.
  app.View.SetCurrent(std::max(std::min(r1, app.Doc.NEntRec), 1), col);
  // With no record left the cursor stands in the new-record row, which
  // then shows the missing-value texts (and in KEMBO the time 00:00:00).
  TidyNewRecordRow(app);
  Finish(app, view, app.View.Row());
}

void CopyRec(App& app, Ui& ui) {
  if (!app.FileOpened || app.Doc.NEntRec <= 0) return;
  const CellStore& grid = app.Doc.Cells;
  auto [r1, r2] = Ordered(app.View.Row(), app.View.RowSel());
  auto [c1, c2] = Ordered(app.View.Col(), app.View.ColSel());
  r1 = std::max(r1, 1);
  c1 = std::max(c1, 1);
  if (r1 > r2 || c1 > c2) return;
  std::vector<std::vector<std::string>>& columns = app.CopyBuf.columns;
  // Every column gets r2 - r1 + 1 texts, which keeps the buffer's columns equally long.
  columns.assign(static_cast<std::size_t>(c2 - c1 + 1), {});
  for (int c = c1; c <= c2; ++c) {
    auto& column = columns[static_cast<std::size_t>(c - c1)];
    column.reserve(static_cast<std::size_t>(r2 - r1 + 1));
    for (int r = r1; r <= r2; ++r) column.push_back(grid.TextCopy(r, c));
  }
  // The block also goes to the system clipboard for other programs.
  app.CopyText = CopyBufferText(app);
  ui.SetClipboardText(app.CopyText);
  UpdateMenus(app, ui);
}

void PasteRec(App& app, Ui& ui, EditCommandsView& view) {
  if (!app.FileOpened) return;
  // When ForeignClipboardText yields a text, it is pasted as a block and the copy buffer is
  // ignored.
  if (auto text = ForeignClipboardText(app, ui)) {
    PasteBlockText(app, ui, view, *text);
    return;
  }
  if (app.CopyBuf.NCopyRec() <= 0) return;
  int curRec = app.View.Row();
  const int curItem = app.View.Col();
  const CopyBuffer& copy = app.CopyBuf;
  auto copied = [&copy](int j, int i) -> const std::string& { return copy.Cell(j, i); };

  // The buffer's shape picks the mode. A block as wide as the item count goes in as whole records,
  // one as long as the record count goes in as whole columns, and anything else overwrites cells
  // in place. A block matching both counts goes in as records.
  if (app.CopyBuf.NCopyItem() == app.Doc.NEntItem) {
    // Whole records, inserted before the current record. More records than
    // the table holds could not be read back.
    if (app.Doc.NEntRec + app.CopyBuf.NCopyRec() > app.NMaxRec) {
      Warn(ui, RecordLimitMessage(app), kPasteError);
      return;
    }
    // Below the last record they go to the empty row, never further down.
    curRec = std::clamp(curRec, 1, app.Doc.NEntRec + 1);
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(app.CopyBuf.NCopyRec()));
    for (int i = 1; i <= app.CopyBuf.NCopyRec(); ++i) {
      auto& row = rows[static_cast<std::size_t>(i - 1)];
      row.reserve(static_cast<std::size_t>(app.Doc.NEntItem));
      for (int j = 1; j <= app.Doc.NEntItem; ++j) row.push_back(copied(j, i));
    }
    // The new-record row is tidied with the cursor on curRec before the insert, and again after
    // it, by which time that row has moved down by the number of pasted records.
    app.View.SetCurrent(curRec, curItem);
    TidyNewRecordRow(app);
    Execute(app, ui, std::make_unique<InsertRecordsCommand>(curRec, std::move(rows), LimitsOf(app)));
    app.View.SetCurrent(curRec, curItem);
    TidyNewRecordRow(app);
  } else if (app.CopyBuf.NCopyRec() == app.Doc.NEntRec) {
    // Whole item columns, inserted before the current item.
    std::string message = CheckInsertItems(app, curItem, app.CopyBuf.NCopyItem());
    if (!message.empty()) {
      Warn(ui, message, kPasteError);
      return;
    }
    // The copied columns become the contents of the inserted items.
    Execute(app, ui, std::make_unique<InsertItemsCommand>(curItem, app.CopyBuf.NCopyItem(), LimitsOf(app), app.CopyBuf.columns));
    view.ShowItemInfo();  // the current column now holds a new, blank item
  } else {
    // A block over the cells from the current cell on.
    bool refused = false;
    // Both warnings can be shown before the paste is refused. The block must stay within the item
    // limit and end at or before the last record, so it never reaches the new-record row.
    if (curItem + app.CopyBuf.NCopyItem() - 1 > app.NMaxItem) {
      Warn(ui, "項目位置が不適切で貼付できません", kPasteError);
      refused = true;
    }
    if (curRec + app.CopyBuf.NCopyRec() - 1 > app.Doc.NEntRec) {
      Warn(ui, "レコード位置が不適切で貼付できません", kPasteError);
      refused = true;
    }
    // A cursor outside the cells refuses the paste without a message.
    if (refused || curRec < 1 || curItem < 1) return;
    std::vector<CellEdit> edits;
    edits.reserve(static_cast<std::size_t>(app.CopyBuf.NCopyRec()) * static_cast<std::size_t>(app.CopyBuf.NCopyItem()));
    for (int i = 1; i <= app.CopyBuf.NCopyRec(); ++i)
      for (int j = 1; j <= app.CopyBuf.NCopyItem(); ++j) edits.push_back({curRec + i - 1, curItem + j - 1, copied(j, i)});
    Execute(app, ui, std::make_unique<SetCellsCommand>(std::move(edits), LimitsOf(app)));
  }
  Finish(app, view, curRec);
}

void ClearCells(App& app, Ui& ui, EditCommandsView& view) {
  if (!app.FileOpened || app.Doc.NEntRec <= 0) return;
  const CellStore& grid = app.Doc.Cells;
  auto [r1, r2] = Ordered(app.View.Row(), app.View.RowSel());
  auto [c1, c2] = Ordered(app.View.Col(), app.View.ColSel());
  r1 = std::max(r1, 1);
  r2 = std::min(r2, app.Doc.NEntRec);  // the new-record row and below are no records
  c1 = std::max(c1, 1);
  // Only existing items are cleared; columns past NEntItem are left alone.
  c2 = std::min(c2, app.Doc.NEntItem);
  std::vector<CellEdit> edits;
  for (int r = r1; r <= r2; ++r) {
    for (int c = c1; c <= c2; ++c) {
      // A cell already holding its emptied text yields no edit; when no cell yields one, no
      // command is executed.
      std::string text = EmptiedCellText(Def(app, c));
      if (grid.Text(r, c) != text) edits.push_back({r, c, std::move(text)});
    }
    // In KEMBO, clearing any of items 2 to 5 recomputes the action category in item 6 from the
    // cleared and remaining texts. If item 6 is itself in the range, it is emptied like any other
    // cell instead.
    if (app.IsKembo() && c1 <= 5 && c2 >= 2 && (c1 > 6 || c2 < 6)) {
      auto cell = [&](int c) { return c >= c1 && c <= c2 ? EmptiedCellText(Def(app, c)) : grid.TextCopy(r, c); };
      std::string ac = KemboRecordAc(app.Kembo, Def(app, 6), cell(2), cell(3), cell(4), cell(5));
      if (ac != TrimView(grid.Text(r, 6))) edits.push_back({r, 6, std::move(ac)});
    }
  }
  if (edits.empty()) return;
  const int r = app.View.Row();
  Execute(app, ui, std::make_unique<SetCellsCommand>(std::move(edits), LimitsOf(app)));
  // The figure is redrawn only when the current row is a record.
  if (app.IsKembo() && r >= 1 && r <= app.Doc.NEntRec) {
    view.DrawPosture(grid.Text(r, 2), grid.Text(r, 3), grid.Text(r, 4), grid.Text(r, 5));
  }
}

void ItemHidden(App& app, Ui& ui, EditCommandsView& view) {
  if (!app.FileOpened) return;
  auto [c1, c2] = Ordered(app.View.Col(), app.View.ColSel());
  std::vector<int> items;
  // Only the selected items not yet hidden are collected, within 1..NMaxItem, and the new hidden
  // count is the old one plus these.
  for (int c = std::max(c1, 1); c <= std::min(c2, app.NMaxItem); ++c)
    if (!Def(app, c).Hidden) items.push_back(c);
  const int count = app.Doc.NHiddenItem + static_cast<int>(items.size());
  Execute(app, ui, std::make_unique<SetItemsHiddenCommand>(std::move(items), true, count));
  view.Layout("");
}

void AllItemDisp(App& app, Ui& ui, EditCommandsView& view) {
  // Nothing happens when no item is hidden. Every hidden item up to NEntItem is shown, the count
  // becomes 0, and the "all" layout widens the KEMBO window to all columns.
  if (!app.FileOpened || app.Doc.NHiddenItem <= 0) return;
  std::vector<int> items;
  for (int c = 1; c <= app.Doc.NEntItem; ++c)
    if (Def(app, c).Hidden) items.push_back(c);
  Execute(app, ui, std::make_unique<SetItemsHiddenCommand>(std::move(items), false, 0));
  view.Layout("all");
}

}  // namespace talo
