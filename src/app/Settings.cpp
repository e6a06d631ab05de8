/*
 * Reads and writes the settings file in the program folder, a CP932 text of up to four lines:
 * property file, data folder, window state and, for state 0 only, the placement
 * "top,left,height,width" in twips. ReadSettings fills App::Settings at start-up, starting from
 * defaults, and applies the main window placement. WriteSettingsAtShutdown and SaveOptionValues
 * rewrite the file, and ReadOptionValues supplies the option dialog's values. A saved placement is
 * checked against the screen so that the window cannot open off-screen or too small.
 */
#include "app/Settings.h"

#include <filesystem>

#include "data/PropertyFile.h"
#include "platform/Text.h"

namespace talo {
namespace {

// A saved window narrower or lower than this is not restored.
constexpr double kMinWindowTwips = 2000;

bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Missing lines read as empty, so a short file is not an error.
std::string LineAt(const std::vector<std::string>& lines, std::size_t i) {
  return i < lines.size() ? Trim(lines[i]) : std::string();
}

// Line 4: exactly four numbers separated by commas.
bool ParsePlacement(const std::string& line, AppSettings& s) {
  double v[4];
  std::size_t start = 0;
  for (int k = 0; k < 4; ++k) {
    std::size_t comma = line.find(',', start);
    // The first three fields must end at a comma and the last must not, so "0,0,6000,8000" passes
    // while "1,2,3" and "1,2,3,4,5" fail.
    if ((k < 3) != (comma != std::string::npos)) return false;
    std::string_view field(line.data() + start, (k < 3 ? comma : line.size()) - start);
    auto n = ParseDouble(field);
    if (!n) return false;
    v[k] = *n;
    start = comma + 1;
  }
  s.WinTop = v[0];
  s.WinLeft = v[1];
  s.WinHeight = v[2];
  s.WinWidth = v[3];
  return true;
}

WindowPlacement PlacementOf(const AppSettings& s) {
  return WindowPlacement{s.WinState, s.WinTop, s.WinLeft, s.WinHeight, s.WinWidth};
}

}  // namespace

std::string SettingsPath(const App& app) { return app.ProgramFile(kSettingsFileName); }

SettingsOnDisk ReadSettingsLines(const std::string& path) {
  SettingsOnDisk d;
  d.exists = FileExists(path);
  if (!d.exists) return d;
  TextFile f = ReadCp932File(path);
  if (!f.ok) {
    d.error = f.error;
    return d;
  }
  d.readable = true;
  std::vector<std::string> lines = SplitLines(f.text);
  d.propFile = LineAt(lines, 0);
  d.dataFolder = LineAt(lines, 1);
  return d;
}

void CheckPlacement(AppSettings& s, double screenHeight, double screenWidth) {
  if (s.WinState != 0) return;
  // A window too small in either direction falls back to state 2.
  if (s.WinWidth < kMinWindowTwips || s.WinHeight < kMinWindowTwips) {
    s.WinState = 2;
    return;
  }
  // For example, top 9000 and height 4000 on a screen 12000 high overflow, so top becomes 0 and
  // the window then fits.
  if (s.WinTop < 0 || s.WinTop + s.WinHeight > screenHeight) s.WinTop = 0;
  if (s.WinLeft < 0 || s.WinLeft + s.WinWidth > screenWidth) s.WinLeft = 0;
  // Applies when the window is still larger than the screen after moving it to the origin.
  if (s.WinTop + s.WinHeight > screenHeight || s.WinLeft + s.WinWidth > screenWidth) s.WinState = 2;
}

void ReadSettings(App& app, Ui& ui) {
  AppSettings& s = app.Settings;
  const WindowPlacement design = ui.MainWindowPlacement();
  // Defaults are set first, so a missing or damaged file still leaves complete settings.
  s.WinState = 2;
  s.WinTop = 0;
  s.WinLeft = 0;
  s.WinHeight = design.height;
  s.WinWidth = design.width;
  s.PropFilePath = app.ProgramFile("normal.ifp");
  s.DataFolder.clear();

  const std::string path = SettingsPath(app);
  if (FileExists(path)) {
    TextFile f = ReadCp932File(path);
    if (!f.ok) {
      ui.Message("設定ファイルが読み込めません\n" + path + "\n" + f.error + "\n既定の設定で起動します",
                 kSystemErrorTitle, Icon::Warning);
    } else {
      std::vector<std::string> lines = SplitLines(f.text);
      std::string line1 = LineAt(lines, 0);
      // An empty first line keeps normal.ifp from the program folder.
      if (!line1.empty()) s.PropFilePath = line1;
      s.DataFolder = LineAt(lines, 1);
      std::string state = LineAt(lines, 2);
      // Any value other than "0" or "1" reads as 2.
      s.WinState = state == "0" ? 0 : state == "1" ? 1 : 2;
      if (s.WinState == 0) {
        // A placement line that is not four numbers counts as no placement.
        if (!ParsePlacement(LineAt(lines, 3), s)) {
          s.WinState = 2;
          s.WinHeight = design.height;
          s.WinWidth = design.width;
        } else {
          CheckPlacement(s, ui.ScreenHeightTwips(), ui.ScreenWidthTwips());
        }
      }
    }
  }
  ui.ApplyMainWindowPlacement(PlacementOf(s));
  app.ImeOpen = false;
  app.UseTimerTime = 1;
  app.UseVoiceAlarm = 1;
}

std::string SettingsText(const std::string& propFile, const std::string& dataFolder,
                         const WindowPlacement& p) {
  std::string text = propFile + "\n" + dataFolder + "\n" + NumberField(static_cast<long long>(p.state)) + "\n";
  // Only state 0 writes a placement line, which matches what ReadSettings expects.
  if (p.state == 0)
    text += NumberField(p.top) + "," + NumberField(p.left) + "," + NumberField(p.height) + "," +
            NumberField(p.width) + "\n";
  return text;
}

std::string WriteSettings(const std::string& path, const std::string& propFile,
                          const std::string& dataFolder, const WindowPlacement& placement) {
  return WriteCp932File(path, SettingsText(propFile, dataFolder, placement));
}

void WriteSettingsAtShutdown(App& app, Ui& ui) {
  const std::string path = SettingsPath(app);
  SettingsOnDisk disk = ReadSettingsLines(path);
  if (disk.exists && !disk.readable) return;  // keep a damaged file for the user to mend
  std::string error =
      WriteSettings(path, app.Settings.PropFilePath, disk.dataFolder, ui.MainWindowPlacement());
  if (!error.empty())
    ui.Message("設定ファイルを書き込めません\n" + path + "\n" + error, kSystemErrorTitle, Icon::Warning);
}

OptionValues ReadOptionValues(const App& app) {
  OptionValues v;
  SettingsOnDisk disk = ReadSettingsLines(SettingsPath(app));
  if (disk.readable) {
    v.propFile = disk.propFile;
    v.dataFolder = disk.dataFolder;
  } else {
    v.propFile = app.ProgramFile("normal.ifp");
  }
  // A property file that no longer exists is replaced by the first template found; if none exists,
  // the missing path is kept.
  if (!FileExists(v.propFile)) {
    for (const char* name : {"normal.ifp", "kembo.ifp", "solk.ifp"}) {
      if (FileExists(app.ProgramFile(name))) {
        v.propFile = app.ProgramFile(name);
        break;
      }
    }
  }
  return v;
}

// Returns false after showing the message when the file cannot be written.
bool SaveOptionValues(const App& app, Ui& ui, const OptionValues& values) {
  const std::string path = SettingsPath(app);
  std::string error = WriteSettings(path, values.propFile, values.dataFolder, ui.MainWindowPlacement());
  if (error.empty()) return true;
  ui.Message("設定ファイルを書き込めません\n" + path + "\n" + error, "設定エラー", Icon::Warning);
  return false;
}

}  // namespace talo
