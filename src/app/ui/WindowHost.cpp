/*
 * Ties each host to the main frame: the host becomes the frame's QObject child and reaches the
 * app, the Ui and command registration through it.
 */
#include "app/ui/WindowHost.h"

#include "app/ui/mdiMain.h"

namespace talo {

WindowHost::WindowHost(mdiMain& main, const char* name) : QObject(&main), main_(main) { setObjectName(name); }

App& WindowHost::TheApp() const { return main_.App(); }

QtUi& WindowHost::TheUi() const { return main_.Ui(); }

void WindowHost::Command(MenuId id, std::function<void()> handler) { main_.SetCommand(id, std::move(handler)); }

}  // namespace talo
