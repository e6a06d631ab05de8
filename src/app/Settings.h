#pragma once
// The settings file "talo.ini" in the program folder:
//   line 1  the file-property file loaded at start-up
//   line 2  the folder first offered by the data-file dialogs
//   line 3  main window state " 0 ", " 1 " or " 2 "
//   line 4  only for state 0: top, left, height, width in twips
#include <string>

#include "app/App.h"
#include "app/Ui.h"

namespace talo {

inline constexpr const char* kSettingsFileName = "talo.ini";

std::string SettingsPath(const App& app);

// Fills app.Settings from the settings file (defaults when it is missing)
// and corrects a placement that is too small or off the screen; the design
// size is the main window's present size. An unreadable file is reported
// and the defaults are used.
void ReadSettings(App& app, Ui& ui);

// The placement checks: a window narrower or lower than 2000 twips is
// maximised; one off the screen is moved to 0, and maximised when it still
// does not fit.
void CheckPlacement(AppSettings& settings, double screenHeight, double screenWidth);

// The file's text in its exact layout (lines end in "\n").
std::string SettingsText(const std::string& propFile, const std::string& dataFolder,
                         const WindowPlacement& placement);

// Writes the settings file; returns an error text, empty on success.
std::string WriteSettings(const std::string& path, const std::string& propFile,
                          const std::string& dataFolder, const WindowPlacement& placement);

// Lines 1 and 2 as the file holds them now (trimmed); `exists` and `readable`
// tell whether there is a file and whether it could be decoded.
struct SettingsOnDisk {
  bool exists = false;
  bool readable = false;
  std::string error;
  std::string propFile;
  std::string dataFolder;
};
SettingsOnDisk ReadSettingsLines(const std::string& path);

// The shutdown write: line 1 the file-property file in use, line 2 carried
// over from the file on disk, lines 3 and 4 the window's present state. A
// file that exists but cannot be read is left as it is.
void WriteSettingsAtShutdown(App& app, Ui& ui);

// What the options dialog shows: lines 1 and 2 of the file; line 1 falls
// back on the first of normal.ifp, kembo.ifp, solk.ifp in the program
// folder when the file it names does not exist.
struct OptionValues {
  std::string propFile;
  std::string dataFolder;
};
OptionValues ReadOptionValues(const App& app);
// "決定": writes the settings file anew with the window's present state.
// Returns false (after a message) when the file could not be written.
bool SaveOptionValues(const App& app, Ui& ui, const OptionValues& values);

}  // namespace talo
