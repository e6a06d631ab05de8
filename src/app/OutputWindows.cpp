/*
 * Keeps App's shown flags for the result and status windows in step with the Ui, and drops each
 * window's contents when it closes.
 */
#include "app/OutputWindows.h"

namespace talo {

void ShowResultWindow(App& app, Ui& ui) {
  app.ResultWinShown = true;
  ui.ShowResultWindow();
}

void ResultWindowClosed(App& app) {
  app.ResultWinShown = false;
  app.Reports.Clear();
}

void StatusWindowClosed(App& app) {
  app.StatusWinShown = false;
  app.StatusLog.clear();
}

void CloseOutputWindows(App& app, Ui& ui) {
  if (app.ResultWinShown || app.StatusWinShown) ui.CloseOutputWindows();
  ResultWindowClosed(app);
  StatusWindowClosed(app);
}

}  // namespace talo
