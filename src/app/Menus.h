#pragma once
// The enabled/visible rules of the menus and toolbar (kept in App::Menus;
// the Qt main window mirrors them when Ui::MenusChanged is called).
#include "app/App.h"
#include "app/Ui.h"

namespace talo {

// Puts every entry back in its start state (see MenuState()).
void InitMenuState(MenuState& menus);

void SetMenusNoFile(App& app, Ui& ui);
void SetMenusFileOpen(App& app, Ui& ui);
void UpdateMenus(App& app, Ui& ui);

// True when the entry or button can be used now: enabled and visible, and
// so is the menu that holds it.
bool CommandAvailable(const App& app, MenuId id);

// SystemName & " ver." & version, then "  - " & DataFilePath when it is not blank.
std::string MainCaption(const App& app);

}  // namespace talo
