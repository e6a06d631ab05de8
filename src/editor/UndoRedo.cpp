#include "editor/UndoRedo.h"

#include <algorithm>

#include "app/EditPath.h"
#include "editor/DataWindow.h"

namespace talo {

namespace {

// The cell that shows a change: its first row or item, the other
// coordinate kept where the change spans it.
std::pair<int, int> CellOf(const App& app, const DocChange& change) {
  using Kind = DocChange::Kind;
  int row = app.View.Row(), col = app.View.Col();
  switch (change.kind) {
    case Kind::Cells:
      // Whole rows (a sort) keep the cursor; a block shows its corner.
      if (change.col2 <= app.NMaxItem) {
        row = change.first;
        if (change.col1 >= 1) col = change.col1;
      }
      break;
    case Kind::RecordsInserted:
    case Kind::RecordsRemoved:
      row = change.first;
      break;
    case Kind::ItemsInserted:
    case Kind::ItemsRemoved:
      col = change.first;
      break;
    default:
      break;
  }
  const CellStore& g = app.Doc.Cells;
  row = std::clamp(row, 1, std::max(1, std::min(app.Doc.NEntRec + 1, g.Rows() - 1)));
  col = std::clamp(col, 1, std::max(1, std::min(app.Doc.NEntItem, g.Cols() - 1)));
  return {row, col};
}

bool Step(App& app, Ui& ui, EditCommandsView& view, bool undo) {
  if (!app.FileOpened) return false;
  const DocCommand* next = undo ? app.History.NextUndo() : app.History.NextRedo();
  if (!next) return false;
  const DocChange change = next->Notice(undo);

  if (undo) {
    // Changes are taken back on the document as the commands left it: the
    // new-record row empty, as when the cursor is elsewhere (records that
    // go away must not leave its missing-value texts behind).
    const int oldRow = app.View.Row();
    app.View.SetCurrent(0, app.View.Col());
    TidyNewRecordRow(app);
    app.View.SetCurrent(oldRow, app.View.Col());
    view.RowChanged(app.Doc.NEntRec + 1);
    UndoCommand(app, ui);
  } else {
    // Made again on the document as the undo left it, which is the one the
    // command first saw: a record typed into the new-record row keeps that
    // row's missing-value texts.
    RedoCommand(app, ui);
  }

  const auto [row, col] = CellOf(app, change);
  app.View.SetCurrent(row, col);
  TidyNewRecordRow(app);
  view.RowChanged(app.Doc.NEntRec + 1);
  view.CurrentCellSet(row, col);
  if (change.kind == DocChange::Kind::ItemsRedefined) view.Layout("");
  view.ShowItemInfo();
  view.SetCaption(DataWindowCaption(row, app.Doc.NEntRec));
  if (app.IsKembo() && row <= app.Doc.NEntRec + 1) {
    const CellStore& g = app.Doc.Cells;
    view.DrawPosture(g.Text(row, 2), g.Text(row, 3), g.Text(row, 4), g.Text(row, 5));
  }
  return true;
}

}  // namespace

bool UndoEdit(App& app, Ui& ui, EditCommandsView& view) { return Step(app, ui, view, true); }
bool RedoEdit(App& app, Ui& ui, EditCommandsView& view) { return Step(app, ui, view, false); }

}  // namespace talo
