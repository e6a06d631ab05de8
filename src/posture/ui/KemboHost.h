#pragma once
// Plugs the posture system's commands into the main window's analysis
// menu (the entries exist only while the program runs as KEMBO).
class mdiMain;

namespace talo {

void AttachKemboCommands(mdiMain& main);

}  // namespace talo
