#pragma once
// Plugs the fitness system's commands into the main window's analysis
// menu (the entries exist only while the program runs as SOLK).
class mdiMain;

namespace talo {

void AttachSolkCommands(mdiMain& main);

}  // namespace talo
