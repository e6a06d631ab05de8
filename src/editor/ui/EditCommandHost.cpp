#include "editor/ui/EditCommandHost.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <algorithm>

#include "app/Menus.h"
#include "app/ui/WindowHost.h"
#include "app/ui/mdiMain.h"
#include "editor/EditCommands.h"
#include "editor/UndoRedo.h"
#include "editor/ui/DataEditHost.h"
#include "editor/ui/frmDataEdit.h"

namespace talo {

namespace {

// What the commands change, shown in the window.
class WindowCommandView : public EditCommandsView {
 public:
  explicit WindowCommandView(frmDataEdit& window) : window_(window) {}
  void SetCaption(std::string_view caption) override { window_.SetCaption(caption); }
  void ShowItemInfo() override { window_.Rules().ShowItemInfo(); }
  void DrawPosture(std::string_view back, std::string_view arms, std::string_view legs,
                   std::string_view load) override {
    window_.DrawPosture(back, arms, legs, load);
  }
  void Layout(std::string_view mode) override { window_.LayoutDataWindow(std::string(mode)); }
  void RowChanged(int row) override { window_.RowChanged(row); }
  void CurrentCellSet(int row, int col) override { window_.CurrentCellSet(row, col); }

 private:
  frmDataEdit& window_;
};

}  // namespace

// The selected rectangle that holds the current cell becomes the grid's
// current cell and selection end, one at each corner. A heading click
// selects a whole record or item while the current cell stays inside it;
// the current cell then moves to the near edge of the rectangle (its row
// or column stays).
//
// An item heading selects every grid row; that means the records 1 to
// NEntRec of the item (the rows below are no records), so that the item
// copies, pastes, searches and clears as the column of its records.
void TakeSelection(frmDataEdit& window, GridViewState& grid) {
  const int nEntRec = window.RecordCount();
  int row = grid.Row();
  const int col = grid.Col();
  grid.SetSelection(row, col);
  QItemSelectionModel* model = window.vsfMain()->selectionModel();
  if (!model) return;
  const int gridRows = window.vsfMain()->model()->rowCount();
  for (const QItemSelectionRange& range : model->selection()) {
    const int top = range.top() + 1;
    int bottom = range.bottom() + 1;
    const int left = range.left() + 1, right = range.right() + 1;
    if (top == 1 && bottom == gridRows && gridRows > 1) {
      bottom = std::max(1, nEntRec);
      if (col >= left && col <= right) row = std::clamp(row, top, bottom);
    }
    if (row < top || row > bottom || col < left || col > right) continue;
    const int cornerRow = row == bottom ? bottom : top;
    const int cornerCol = col == right ? right : left;
    grid.SetCurrent(cornerRow, cornerCol);
    grid.SetSelection(cornerRow == top ? bottom : top, cornerCol == left ? right : left);
    return;
  }
}

bool RunEditCommand(App& app, Ui& ui, frmDataEdit& window, EditCommand command) {
  if (!window.Commit()) return true;  // the refused value stays in its editor
  TakeSelection(window, app.View);
  WindowCommandView view(window);
  switch (command) {
    case EditCommand::InsItem: InsItem(app, ui, view); break;
    case EditCommand::DelItem: DelItem(app, ui, view); break;
    case EditCommand::InsRec: InsRec(app, ui, view); break;
    case EditCommand::DelRec: DelRec(app, ui, view); break;
    case EditCommand::CopyRec: CopyRec(app, ui); break;
    case EditCommand::PasteRec: PasteRec(app, ui, view); break;
    case EditCommand::ItemHidden: ItemHidden(app, ui, view); break;
    case EditCommand::AllItemDisp: AllItemDisp(app, ui, view); break;
    case EditCommand::UndoEdit: UndoEdit(app, ui, view); break;
    case EditCommand::RedoEdit: RedoEdit(app, ui, view); break;
    case EditCommand::ClearCells: ClearCells(app, ui, view); break;
  }
  return true;
}

namespace {

class EditCommandHost : public WindowHost {
 public:
  explicit EditCommandHost(mdiMain& main) : WindowHost(main, "EditCommandHost") {
    // Paste follows whether the system clipboard holds text.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
      auto follow = [&main, clipboard] {
        App& app = main.App();
        app.ClipboardHasText = !clipboard->text().isEmpty();
        if (app.FileOpened) UpdateMenus(app, main.Ui());
      };
      connect(clipboard, &QClipboard::dataChanged, this, follow);
      follow();
    }
    static constexpr std::pair<MenuId, EditCommand> entries[] = {
        {MenuId::InsItem, EditCommand::InsItem},     {MenuId::DelItem, EditCommand::DelItem},
        {MenuId::InsRec, EditCommand::InsRec},       {MenuId::DelRec, EditCommand::DelRec},
        {MenuId::CopyRec, EditCommand::CopyRec},     {MenuId::PasteRec, EditCommand::PasteRec},
        {MenuId::ItemHidden, EditCommand::ItemHidden}, {MenuId::AllItemDisp, EditCommand::AllItemDisp},
        {MenuId::UndoEdit, EditCommand::UndoEdit},   {MenuId::RedoEdit, EditCommand::RedoEdit},
    };
    for (const auto& [entry, command] : entries) {
      const EditCommand c = command;
      Command(entry, [&main, c] {
        if (frmDataEdit* window = main.DataWindow()) RunEditCommand(main.App(), main.Ui(), *window, c);
      });
    }
  }
};

}  // namespace

void AttachEditCommands(mdiMain& main) { new EditCommandHost(main); }

}  // namespace talo
