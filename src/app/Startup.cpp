#include "app/Startup.h"

#include "app/About.h"
#include "app/Menus.h"
#include "app/Settings.h"
#include "data/DataFile.h"
#include "data/PropertyFile.h"

namespace talo {

bool StartUp(App& app, Ui& ui) { return StartUp(app, ui, ProgramArgs{}); }

bool StartUp(App& app, Ui& ui, const ProgramArgs& args) {
  app.IgnoreCase = false;
  app.FileOpened = false;
  app.ResultWinShown = false;
  app.StatusWinShown = false;
  app.TabletShown = false;
  app.View.SetCurrent(1, 1);
  InitMenuState(app.Menus);

  ReadSettings(app, ui);
  LoadPropertyFile(app, ui);
  // A data file can only be opened by its own system, so its system comes
  // before the one asked for.
  std::string wanted = args.file.empty() ? std::string() : SystemOfDataFile(args.file);
  if (wanted.empty()) wanted = args.system;
  if (!wanted.empty() && wanted != app.Doc.FileProperty.SystemName) {
    if (std::string other = TemplateOfSystem(app, wanted); !other.empty()) {
      app.Settings.PropFilePath = other;
      LoadPropertyFile(app, ui);
    }
  }
  if (app.Doc.FileProperty.SystemName.empty()) return false;

  // The system's icon from the program folder; without it the built-in icon stays.
  std::string icon = SystemIconPath(app);
  if (!icon.empty()) ui.SetMainIcon(icon);
  return true;
}

bool ShutDown(App& app, Ui& ui, const std::function<bool()>& closeDataFile) {
  if (closeDataFile && !closeDataFile()) return false;
  WriteSettingsAtShutdown(app, ui);
  return true;
}

}  // namespace talo
