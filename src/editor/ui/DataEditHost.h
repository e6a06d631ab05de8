#pragma once
// Plugs the data grid window, the file commands and the file-property
// dialog into the main window: menu entries and toolbar keys, the Ui's
// data-window operations and the close-file hook that quitting runs.
class mdiMain;

namespace talo {

class frmDataEdit;

void AttachDataEditor(mdiMain& main);

// The open data grid window, or null (for commands that change the grid
// and must show it again: frmDataEdit::RefreshGrid).
frmDataEdit* DataEditWindow(mdiMain& main);

}  // namespace talo
