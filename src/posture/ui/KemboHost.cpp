#include "posture/ui/KemboHost.h"

#include "app/ui/mdiMain.h"
#include "editor/ui/DataEditHost.h"
#include "editor/ui/frmDataEdit.h"
#include "posture/KemboCommands.h"

namespace talo {

void AttachKemboCommands(mdiMain& main) {
  main.SetCommand("KemboEva", [&main] {
    // A value still in a cell editor counts as the user sees it.
    if (frmDataEdit* w = DataEditWindow(main); w && !w->Commit()) return;
    KemboEva(main.App(), main.Ui());
  });
  main.SetCommand("KemboACJudge", [&main] {
    frmDataEdit* w = DataEditWindow(main);
    if (w && !w->Commit()) return;
    KemboACJudge(main.App(), main.Ui());
    if (w) w->RefreshGrid();
  });
}

}  // namespace talo
