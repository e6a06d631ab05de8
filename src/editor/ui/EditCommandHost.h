#pragma once
// Attaches the item and record editing commands (InsItem, DelItem, InsRec,
// DelRec, CopyRec, PasteRec, ItemHidden, AllItemDisp; the toolbar keys
// "レコード削除", "コピー", "貼り付け" lead to the same entries) to the main
// window. They act on the open data grid window.
#include "app/App.h"
#include "app/Ui.h"

class mdiMain;

namespace talo {

class frmDataEdit;

void AttachEditCommands(mdiMain& main);

// The editing commands of the entries above, undo and redo, and the
// Delete key's clearing of the selected cells.
enum class EditCommand {
  InsItem, DelItem, InsRec, DelRec, CopyRec, PasteRec, ItemHidden, AllItemDisp, UndoEdit, RedoEdit, ClearCells
};

// Runs an editing command on `window`: commits an open cell editor (a
// refused value stops the command), hands the grid's selection to the
// command and shows what it changed. True when the command was taken.
bool RunEditCommand(App& app, Ui& ui, frmDataEdit& window, EditCommand command);

// The view's selected rectangle around the current cell into the grid's
// current cell and selection end (GridViewState); a whole item selected by
// its heading reaches from record 1 to the last record.
void TakeSelection(frmDataEdit& window, GridViewState& grid);

}  // namespace talo
