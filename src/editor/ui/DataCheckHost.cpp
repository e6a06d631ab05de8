#include "editor/ui/DataCheckHost.h"

#include "app/ui/mdiMain.h"
#include "editor/DataCheck.h"

namespace talo {

void AttachDataCheck(mdiMain& main) {
  main.SetCommand("DataCheck", [&main] { DataCheck(main.App(), main.Ui()); });
}

}  // namespace talo
