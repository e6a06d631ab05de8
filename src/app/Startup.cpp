#include "app/Startup.h"

#include <filesystem>

#include "app/Menus.h"
#include "app/Settings.h"
#include "data/PropertyFile.h"

namespace talo {

bool StartUp(App& app, Ui& ui) {
  app.IgnoreCase = false;
  app.FileOpened = false;
  app.ResultWinShown = false;
  app.StatusWinShown = false;
  app.TabletShown = false;
  app.CurRec = 1;
  app.CurItem = 1;
  InitMenuState(app.Menus);

  ReadSettings(app, ui);
  LoadPropertyFile(app, ui);
  if (app.FileProperty.SystemName.empty()) return false;

  std::error_code ec;
  std::string icon = SystemIconPath(app);
  if (std::filesystem::is_regular_file(icon, ec)) ui.SetMainIcon(icon);
  return true;
}

std::string SystemIconPath(const App& app) {
  if (app.IsKembo()) return app.ProgramFile("kembo.ico");
  if (app.IsSolk()) return app.ProgramFile("solk.ico");
  return app.ProgramFile("talo.ico");
}

bool ShutDown(App& app, Ui& ui, const std::function<bool()>& closeDataFile) {
  if (closeDataFile && !closeDataFile()) return false;
  WriteSettingsAtShutdown(app, ui);
  return true;
}

}  // namespace talo
