#pragma once
// "元に戻す" and "やり直し": take back the newest change of the document, or
// make the newest change taken back again. Both count as edits (the file
// is changed afterwards, whatever it was before). The cursor moves to
// where the change took place so that the user sees it.
#include "app/App.h"
#include "app/Ui.h"
#include "editor/EditCommands.h"

namespace talo {

// False when there was nothing to take back or to make again.
bool UndoEdit(App& app, Ui& ui, EditCommandsView& view);
bool RedoEdit(App& app, Ui& ui, EditCommandsView& view);

}  // namespace talo
