#pragma once
// Attaches the menu command "データチェック" (DataCheck) to the main window,
// and the error lines of the status window as links to their cells.
class mdiMain;

namespace talo {

void AttachDataCheck(mdiMain& main);

}  // namespace talo
