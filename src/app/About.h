#pragma once
// Texts of the about box frmAbout and the system icon of the windows.
#include <string>

#include "app/App.h"
#include "app/Ui.h"

namespace talo {

struct AboutText {
  std::string caption;      // SystemName & "のﾊﾞｰｼﾞｮﾝ情報"
  std::string heading;      // "統計解析ソフトTALO"
  std::string title;        // empty for TALO
  std::string description;
  std::string version;      // "ﾊﾞｰｼﾞｮﾝ 0.92.1"
  std::string disclaimer;
};

AboutText AboutBoxText(const App& app);

// "kembo.ico", "solk.ico" or "talo.ico" in the program folder by
// SystemName; empty when the file does not exist.
std::string SystemIconPath(const App& app);

// "ｼｽﾃﾑ情報(&S)...": this platform has no system-information tool of its
// own, so the button tells the user so.
void StartSysInfo(App& app, Ui& ui);

}  // namespace talo
