#pragma once
// The text log of the status window.
#include <string>
#include <string_view>

#include "app/App.h"
#include "app/Ui.h"

namespace talo {

void StatusLogClear(App& app, Ui& ui);
void StatusLogAppend(App& app, Ui& ui, std::string_view text);
// Replaces the whole text (a command that shows its log anew each time).
void StatusLogReplace(App& app, Ui& ui, std::string_view text);
const std::string& StatusLogRead(const App& app);
// Shows the status window (sets StatusWinShown), restoring it if minimised.
void ShowStatusWindow(App& app, Ui& ui);

}  // namespace talo
