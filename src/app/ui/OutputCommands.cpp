#include "app/ui/OutputCommands.h"

#include "app/ui/OutputWindowHost.h"
#include "app/ui/mdiMain.h"

namespace talo {

void AttachOutputCommands(mdiMain& main) {
  main.SetCommand("Exp", [&main] { main.Ui().Outputs().ShowOverviewText(); });
  main.SetCommand("AbSoft", [&main] { main.Ui().Outputs().ShowAboutBox(); });
}

}  // namespace talo
