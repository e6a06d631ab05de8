#pragma once
// Attaches the menu command "データチェック" (DataCheck) to the main window.
class mdiMain;

namespace talo {

void AttachDataCheck(mdiMain& main);

}  // namespace talo
