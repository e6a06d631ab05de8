#pragma once
// Plugs the data grid window, the file commands and the file-property
// dialog into the main window: menu entries and toolbar keys, the Ui's
// data-window operations and the close-file hook that quitting runs.
class mdiMain;

namespace talo {

// The host registers with the main window as its DataWindowHost:
// mdiMain::DataWindow() is the open data grid window.
void AttachDataEditor(mdiMain& main);

}  // namespace talo
