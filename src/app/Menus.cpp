#include "app/Menus.h"

#include "Version.h"
#include "platform/Text.h"

namespace talo {

void SetMenusNoFile(App& app, Ui& ui) {
  (void)app;
  ui.MenusChanged();
}

void SetMenusFileOpen(App& app, Ui& ui) { UpdateMenus(app, ui); }

void UpdateMenus(App& app, Ui& ui) {
  (void)app;
  ui.MenusChanged();
}

std::string MainCaption(const App& app) {
  std::string caption = app.FileProperty.SystemName + " ver." + std::to_string(VersionMajor) + "." +
                        std::to_string(VersionMinor) + "." + std::to_string(VersionRevision);
  if (!TrimView(app.DataFilePath).empty()) caption += "  - " + app.DataFilePath;
  return caption;
}

}  // namespace talo
