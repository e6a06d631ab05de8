#include "editor/EditCommands.h"

#include <algorithm>
#include <utility>

#include "app/Menus.h"
#include "editor/DataWindow.h"
#include "platform/Text.h"

namespace talo {

namespace {

constexpr const char* kInsertItemError = "項目挿入エラー";
constexpr const char* kInsertError = "挿入エラー";
constexpr const char* kPasteError = "貼付エラー";

ItemDef& Def(App& app, int item) { return app.Doc.ItemTable[static_cast<std::size_t>(item)]; }

std::pair<int, int> Ordered(int a, int b) { return a <= b ? std::pair(a, b) : std::pair(b, a); }

std::string Range(int from, int to) {
  std::string text = "第" + std::to_string(from);
  if (to > from) text += "～" + std::to_string(to);
  return text;
}

std::string RecordLimitMessage(const App& app) {
  return "最大レコード数" + std::to_string(app.NMaxRec) + "を越えるので挿入できません";
}

// The grid keeps at least NMinRow record rows and always one empty row
// after the last record.
void SetRowCount(App& app) {
  app.Doc.Cells.SetRows(app.Doc.NEntRec < app.NMinRow ? app.NMinRow + 1 : app.Doc.NEntRec + 2);
}

// Record numbers from `from` to the last record; the empty row after it has none.
void Renumber(App& app, int from) {
  for (int r = std::max(from, 1); r <= app.Doc.NEntRec; ++r) app.Doc.Cells.SetText(r, 0, std::to_string(r));
  app.Doc.Cells.SetText(app.Doc.NEntRec + 1, 0, "");
}

void Headings(App& app, int from) {
  for (int c = std::max(from, 1); c <= app.NMaxItem; ++c) app.Doc.Cells.SetText(0, c, ItemHeading(c, Trim(Def(app, c).Name)));
}

void Alignments(App& app) {
  for (int c = 1; c <= app.NMaxItem; ++c)
    app.Doc.Cells.SetColAlign(c, IsLeftAligned(Def(app, c).Type) ? CellAlign::Left : CellAlign::Right);
}

void ColumnLayout(App& app) {
  app.Doc.NHiddenItem = 0;
  for (int c = 1; c <= app.NMaxItem; ++c) {
    const ItemDef& item = Def(app, c);
    app.Doc.Cells.SetColWidth(c, item.Width);
    app.Doc.Cells.SetColHidden(c, item.Hidden);
    if (item.Hidden) ++app.Doc.NHiddenItem;
  }
}

// The row after the last record holds the missing-value texts only while
// the cursor is in it; otherwise it is empty.
void TidyNewRecordRow(App& app) {
  const int m = app.Doc.NEntRec + 1;
  const bool cursorThere = app.Doc.Cells.Row() == m;
  for (int c = 1; c <= app.Doc.NEntItem; ++c) app.Doc.Cells.SetText(m, c, cursorThere ? Def(app, c).Missing : std::string());
  if (cursorThere && app.IsKembo() && m == 1) app.Doc.Cells.SetText(1, 1, "00:00:00");
}

void Finish(App& app, Ui& ui, EditCommandsView& view) {
  app.Modified = true;
  UpdateMenus(app, ui);
  view.GridChanged();
  if (app.IsKembo() && app.CurRec >= 1 && app.CurRec <= app.Doc.NEntRec + 1) {
    const CellStore& g = app.Doc.Cells;
    const int r = app.CurRec;
    view.DrawPosture(g.Text(r, 2), g.Text(r, 3), g.Text(r, 4), g.Text(r, 5));
  }
  view.SetCaption(RecordCountCaption(app.Doc.NEntRec));
}

bool ColumnInUse(const App& app, int c) {
  if (!app.Doc.ItemTable[static_cast<std::size_t>(c)].Name.empty()) return true;
  for (int r = 1; r <= app.Doc.NEntRec; ++r)
    if (!TrimView(app.Doc.Cells.Text(r, c)).empty()) return true;
  return false;
}

void Warn(Ui& ui, const std::string& text, const char* title) { ui.Message(text, title, Icon::Warning); }

}  // namespace

std::string RecordCountCaption(int nEntRec) {
  return std::string(kDataWindowTitle) + "  [" + std::to_string(nEntRec) + "レコード]";
}

ItemDef FreedItemDef() {
  ItemDef d;
  d.Type = ItemType::Continuous;
  d.Width = 1000;
  d.Hidden = false;
  d.NCode = 0;
  return d;
}

std::string InsertItems(App& app, int count) {
  if (count <= 0) return {};
  const std::string limit = "最大項目数" + std::to_string(app.NMaxItem) + "を越えるので挿入できません";
  const int at = app.CurItem;
  // Every inserted column must fit between the current item and the end of
  // the table, or the columns pushed along would wrap onto each other.
  if (at < 1 || at + count - 1 > app.NMaxItem) return limit;
  for (int c = app.NMaxItem - count + 1; c <= app.NMaxItem; ++c)
    if (ColumnInUse(app, c)) return limit;

  for (int i = 0; i < count; ++i) app.Doc.Cells.MoveColumn(app.NMaxItem, at);
  // The freed last definitions move to the front of the inserted range.
  auto first = app.Doc.ItemTable.begin() + at;
  auto end = app.Doc.ItemTable.begin() + app.NMaxItem + 1;
  std::rotate(first, end - count, end);

  Headings(app, at);
  Alignments(app);
  ColumnLayout(app);
  return {};
}

void InsItem(App& app, Ui& ui, EditCommandsView& view) {
  if (!app.FileOpened || app.Doc.FileProperty.SystemName != "TALO") return;
  app.CurItem = app.Doc.Cells.Col();
  std::string message = InsertItems(app, 1);
  if (!message.empty()) {
    Warn(ui, message, kInsertItemError);
    return;
  }
  app.Modified = true;
  UpdateMenus(app, ui);
  view.GridChanged();
  view.ShowItemInfo();
  view.SetCaption(RecordCountCaption(app.Doc.NEntRec));
}

void DelItem(App& app, Ui& ui, EditCommandsView& view) {
  if (!app.FileOpened || app.Doc.FileProperty.SystemName != "TALO" || app.Doc.NEntItem <= 0) return;
  auto [c1, c2] = Ordered(app.Doc.Cells.Col(), app.Doc.Cells.ColSel());
  c1 = std::max(c1, 1);
  c2 = std::min(c2, app.NMaxItem);
  if (c1 > c2) return;
  Answer a = ui.Ask(Range(c1, c2) + "項目を削除してよろしいですか", "項目削除", Buttons::YesNoCancel, Answer::No,
                    Icon::Question);
  if (a != Answer::Yes) return;

  const int n = c2 - c1 + 1;
  CellStore& grid = app.Doc.Cells;
  for (int c = c2; c >= c1; --c) grid.MoveColumn(c, app.NMaxItem);
  grid.SetCols(app.NMaxItem + 1 - n);
  grid.SetCols(app.NMaxItem + 1);

  for (int k = c2 + 1; k <= app.NMaxItem; ++k) Def(app, k - n) = std::move(Def(app, k));
  for (int k = app.NMaxItem - n + 1; k <= app.NMaxItem; ++k) Def(app, k) = FreedItemDef();

  Headings(app, 1);
  Alignments(app);
  ColumnLayout(app);
  app.Modified = true;
  UpdateMenus(app, ui);
  view.GridChanged();
  view.ShowItemInfo();
  view.SetCaption(RecordCountCaption(app.Doc.NEntRec));
}

void InsRec(App& app, Ui& ui, EditCommandsView& view) {
  if (!app.FileOpened) return;
  if (app.Doc.NEntRec + 1 > app.NMaxRec) {
    Warn(ui, RecordLimitMessage(app), kInsertError);
    return;
  }
  app.CurRec = app.Doc.Cells.Row();
  // Records are inserted before an existing one; new records at the end
  // are typed into the empty row.
  if (app.Doc.NEntRec <= 0 || app.CurRec < 1 || app.CurRec > app.Doc.NEntRec) return;
  app.Doc.Cells.InsertRow(app.CurRec);
  ++app.Doc.NEntRec;
  SetRowCount(app);
  Renumber(app, app.CurRec);
  Finish(app, ui, view);
}

void DelRec(App& app, Ui& ui, EditCommandsView& view) {
  if (!app.FileOpened || app.Doc.NEntRec <= 0) return;
  auto [r1, r2] = Ordered(app.Doc.Cells.Row(), app.Doc.Cells.RowSel());
  r1 = std::max(r1, 1);
  if (r1 > app.Doc.NEntRec) return;
  r2 = std::min(r2, app.Doc.NEntRec);
  Answer a = ui.Ask(Range(r1, r2) + "レコードを削除してよろしいですか", "レコード削除", Buttons::YesNoCancel,
                    Answer::No, Icon::Question);
  if (a != Answer::Yes) return;

  CellStore& grid = app.Doc.Cells;
  const int n = r2 - r1 + 1;
  app.CurRec = r1;
  for (int i = 0; i < n; ++i) grid.RemoveRow(r1);
  app.Doc.NEntRec -= n;
  SetRowCount(app);
  app.CurRec = std::max(std::min(app.CurRec, app.Doc.NEntRec), 1);
  grid.SetCurrent(app.CurRec, grid.Col());
  Renumber(app, app.CurRec);
  // With no record left the cursor stands in the new-record row, which
  // then shows the missing-value texts (and in KEMBO the time 00:00:00).
  TidyNewRecordRow(app);
  Finish(app, ui, view);
}

void CopyRec(App& app, Ui& ui) {
  if (!app.FileOpened || app.Doc.NEntRec <= 0) return;
  const CellStore& grid = app.Doc.Cells;
  auto [r1, r2] = Ordered(grid.Row(), grid.RowSel());
  auto [c1, c2] = Ordered(grid.Col(), grid.ColSel());
  r1 = std::max(r1, 1);
  c1 = std::max(c1, 1);
  if (r1 > r2 || c1 > c2) return;
  app.NCopyRec = r2 - r1 + 1;
  app.NCopyItem = c2 - c1 + 1;
  // CopyBuf[column - 1][row - 1]
  app.CopyBuf.assign(static_cast<std::size_t>(app.NCopyItem), {});
  for (int c = c1; c <= c2; ++c) {
    auto& column = app.CopyBuf[static_cast<std::size_t>(c - c1)];
    column.reserve(static_cast<std::size_t>(app.NCopyRec));
    for (int r = r1; r <= r2; ++r) column.push_back(grid.TextCopy(r, c));
  }
  UpdateMenus(app, ui);
}

void PasteRec(App& app, Ui& ui, EditCommandsView& view) {
  if (!app.FileOpened || app.NCopyRec <= 0) return;
  CellStore& grid = app.Doc.Cells;
  app.CurRec = grid.Row();
  app.CurItem = grid.Col();
  auto copied = [&app](int j, int i) -> const std::string& {
    return app.CopyBuf[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)];
  };

  if (app.NCopyItem == app.Doc.NEntItem) {
    // Whole records, inserted before the current record. More records than
    // the table holds could not be read back.
    if (app.Doc.NEntRec + app.NCopyRec > app.NMaxRec) {
      Warn(ui, RecordLimitMessage(app), kPasteError);
      return;
    }
    // Below the last record they go to the empty row, never further down.
    app.CurRec = std::clamp(app.CurRec, 1, app.Doc.NEntRec + 1);
    for (int i = app.NCopyRec; i >= 1; --i) {
      grid.InsertRow(app.CurRec);
      for (int j = 1; j <= app.Doc.NEntItem; ++j) grid.SetText(app.CurRec, j, copied(j, i));
    }
    app.Doc.NEntRec += app.NCopyRec;
    SetRowCount(app);
    grid.SetCurrent(app.CurRec, app.CurItem);
    Renumber(app, app.CurRec);
    TidyNewRecordRow(app);
  } else if (app.NCopyRec == app.Doc.NEntRec) {
    // Whole item columns, inserted before the current item.
    std::string message = InsertItems(app, app.NCopyItem);
    if (!message.empty()) {
      Warn(ui, message, kPasteError);
      return;
    }
    for (int r = 1; r <= app.Doc.NEntRec; ++r)
      for (int j = 1; j <= app.NCopyItem; ++j) grid.SetText(r, app.CurItem + j - 1, copied(j, r));
  } else {
    // A block over the cells from the current cell on.
    bool refused = false;
    if (app.CurItem + app.NCopyItem - 1 > app.NMaxItem) {
      Warn(ui, "項目位置が不適切で貼付できません", kPasteError);
      refused = true;
    }
    if (app.CurRec + app.NCopyRec - 1 > app.Doc.NEntRec) {
      Warn(ui, "レコード位置が不適切で貼付できません", kPasteError);
      refused = true;
    }
    if (refused || app.CurRec < 1 || app.CurItem < 1) return;
    for (int i = 1; i <= app.NCopyRec; ++i)
      for (int j = 1; j <= app.NCopyItem; ++j) grid.SetText(app.CurRec + i - 1, app.CurItem + j - 1, copied(j, i));
  }
  Finish(app, ui, view);
}

void ItemHidden(App& app, Ui& ui, EditCommandsView& view) {
  if (!app.FileOpened) return;
  auto [c1, c2] = Ordered(app.Doc.Cells.Col(), app.Doc.Cells.ColSel());
  for (int c = std::max(c1, 1); c <= std::min(c2, app.NMaxItem); ++c) {
    ItemDef& item = Def(app, c);
    if (item.Hidden) continue;
    item.Hidden = true;
    app.Doc.Cells.SetColHidden(c, true);
    ++app.Doc.NHiddenItem;
  }
  view.GridChanged();
  view.Layout("");
  app.Modified = true;
  UpdateMenus(app, ui);
}

void AllItemDisp(App& app, Ui& ui, EditCommandsView& view) {
  if (!app.FileOpened || app.Doc.NHiddenItem <= 0) return;
  for (int c = 1; c <= app.Doc.NEntItem; ++c) {
    ItemDef& item = Def(app, c);
    if (!item.Hidden) continue;
    item.Hidden = false;
    app.Doc.Cells.SetColHidden(c, false);
  }
  app.Doc.NHiddenItem = 0;
  view.GridChanged();
  view.Layout("all");
  app.Modified = true;
  UpdateMenus(app, ui);
}

}  // namespace talo
