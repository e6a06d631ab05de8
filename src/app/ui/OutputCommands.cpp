/*
 * Binds the help menu's Exp and AbSoft entries to the output host of main's Ui;
 * AttachOutputCommands keeps no pointer to the host it creates.
 */
#include "app/ui/OutputCommands.h"

#include "app/ui/OutputWindowHost.h"
#include "app/ui/WindowHost.h"
#include "app/ui/mdiMain.h"

namespace talo {

namespace {

class OutputCommandHost : public WindowHost {
 public:
  explicit OutputCommandHost(mdiMain& main) : WindowHost(main, "OutputCommandHost") {
    Command(MenuId::Exp, [&main] { main.Ui().Outputs().ShowOverviewText(); });
    Command(MenuId::AbSoft, [&main] { main.Ui().Outputs().ShowAboutBox(); });
  }
};

}  // namespace

void AttachOutputCommands(mdiMain& main) { new OutputCommandHost(main); }

}  // namespace talo
