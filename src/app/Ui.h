#pragma once
// What the rules of the program ask of the windows: messages, questions,
// file dialogs, progress display and window requests. The Qt layer
// implements it; tests use a scripted fake that records every call.
// New operations get a default body here so that no implementation breaks.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talo {

// The title of questions and messages that have none of their own.
inline constexpr const char* kProgramTitle = "TALO";

// The exit code of a program that could not start, or lost its template
// while running: one code for every such end.
inline constexpr int kFailedStartExitCode = 1;

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };
enum class Icon { None, Information, Warning, Critical, Question };

struct FileDialog {
  std::string title;
  std::string filter;      // "TALOファイル (*.crd)"
  std::string initialDir;
  std::string fileName;    // preset name
  std::vector<std::string> moreFilters;  // further file types, offered after `filter`
};

// The main window's state (0 normal, 1 minimised, 2 maximised) and its
// placement in twips.
struct WindowPlacement {
  int state = 2;
  double top = 0, left = 0, height = 0, width = 0;
};

class Ui {
 public:
  virtual ~Ui() = default;

  // Modal question; returns the button the user chose.
  virtual Answer Ask(std::string_view text, std::string_view title, Buttons buttons,
                     Answer preselected, Icon icon) = 0;
  // Modal message with an OK button.
  virtual void Message(std::string_view text, std::string_view title, Icon icon) = 0;
  // File dialogs; nullopt when cancelled.
  virtual std::optional<std::string> ChooseOpenFile(const FileDialog& dialog) = 0;
  virtual std::optional<std::string> ChooseSaveFile(const FileDialog& dialog) = 0;
  // A save dialog with several file types: `fileType` gets the one chosen
  // (0 `filter`, 1 the first of `moreFilters`, ...).
  virtual std::optional<std::string> ChooseSaveFileOfType(const FileDialog& dialog, int& fileType) {
    fileType = 0;
    return ChooseSaveFile(dialog);
  }

  // Lets pending window events run (an abort click arrives here).
  virtual void ProcessEvents() {}

  // The system clipboard's text (nullopt when it holds none), and putting
  // text there.
  virtual std::optional<std::string> ClipboardText() { return std::nullopt; }
  virtual void SetClipboardText(std::string_view /*text*/) {}

  // Main window.
  virtual void SetMainCaption(std::string_view /*caption*/) {}
  virtual void MenusChanged() {}          // the menu state table changed
  virtual void EndProgramNow() {}         // end the program at once (kFailedStartExitCode)
  // End the program as after a failed start-up: the main window closes
  // without questions once the present event is done, the settings are
  // written, and the program exits with kFailedStartExitCode.
  virtual void AbortProgram() {}
  // Screen size in twips, for the settings placement checks.
  virtual int ScreenWidthTwips() { return 1920 * 15; }
  virtual int ScreenHeightTwips() { return 1080 * 15; }
  // The main window's present state and placement, and applying them.
  virtual WindowPlacement MainWindowPlacement() { return {}; }
  virtual void ApplyMainWindowPlacement(const WindowPlacement& /*placement*/) {}
  // Window icon of the main window from an icon file.
  virtual void SetMainIcon(std::string_view /*path*/) {}

  // Progress display.
  virtual bool StatusBarShown() { return true; }
  virtual void SetAbortButtonEnabled(bool /*enabled*/) {}
  virtual void SetStatusPanelText(std::string_view /*text*/) {}
  // A short note in the main window's status bar that stays until the next
  // key (why a typed value was refused); an empty text takes it away.
  virtual void ShowStatusNote(std::string_view /*text*/) {}
  virtual int StatusPanelWidthTwips() { return 3000; }
  virtual double StatusBarFontPoints() { return 9.0; }
  virtual void ShowProgressWindow(std::string_view /*title*/) {}
  virtual void SetProgressBar(int /*percent*/) {}
  virtual void CloseProgressWindow() {}

  // Output windows.
  virtual void ShowStatusWindow() {}
  virtual void CloseStatusWindow() {}
  virtual void StatusLogChanged() {}
  virtual void ShowResultWindow() {}
  virtual void CloseOutputWindows() {}

  // The data grid window. OpenDataWindow shows it (its load reads the data
  // file); CloseDataWindow asks it to close and returns false when it stayed
  // open (a question was cancelled).
  virtual void OpenDataWindow() {}
  virtual bool CloseDataWindow() { return true; }
  virtual void FocusDataWindow() {}
  // The posture tablet, closed before the data file is.
  virtual void CloseTabletWindow() {}
};

}  // namespace talo
