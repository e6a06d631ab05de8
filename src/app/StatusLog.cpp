/*
 * Keeps the status window's text in app.StatusLog; each function that changes it then calls
 * ui.StatusLogChanged, so an open status window shows the new text.
 */
#include "app/StatusLog.h"

namespace talo {

void StatusLogClear(App& app, Ui& ui) {
  app.StatusLog.clear();
  ui.StatusLogChanged();
}

void StatusLogAppend(App& app, Ui& ui, std::string_view text) {
  app.StatusLog += text;
  ui.StatusLogChanged();
}

void StatusLogReplace(App& app, Ui& ui, std::string_view text) {
  app.StatusLog.assign(text);
  ui.StatusLogChanged();
}

const std::string& StatusLogRead(const App& app) { return app.StatusLog; }

void ShowStatusWindow(App& app, Ui& ui) {
  app.StatusWinShown = true;
  ui.ShowStatusWindow();
}

}  // namespace talo
