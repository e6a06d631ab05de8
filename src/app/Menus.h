#pragma once
// The enabled/visible rules of the menus and toolbar (kept in App::Menus;
// the Qt main window mirrors them when Ui::MenusChanged is called).
#include "app/App.h"
#include "app/Ui.h"

namespace talo {

void SetMenusNoFile(App& app, Ui& ui);
void SetMenusFileOpen(App& app, Ui& ui);
void UpdateMenus(App& app, Ui& ui);

// SystemName & " ver." & version, then "  - " & DataFilePath when it is not blank.
std::string MainCaption(const App& app);

}  // namespace talo
