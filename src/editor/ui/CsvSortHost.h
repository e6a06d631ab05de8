#pragma once
// Attaches the CSV import and export (file menu) and the two sort commands
// (edit menu and toolbar) to the main window.
class mdiMain;

namespace talo {

void AttachCsvAndSort(mdiMain& main);

}  // namespace talo
