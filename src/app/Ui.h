#pragma once
// What the rules of the program ask of the windows: messages, questions,
// file dialogs, progress display and window requests. The Qt layer
// implements it; tests use a scripted fake that records every call.
// Every operation is abstract: a window layer that misses one does not
// compile. Programs without windows start from HeadlessUi.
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
  virtual std::optional<std::string> ChooseSaveFileOfType(const FileDialog& dialog, int& fileType) = 0;

  // Lets pending window events run (an abort click arrives here).
  virtual void ProcessEvents() = 0;

  // The system clipboard's text (nullopt when it holds none), and putting
  // text there.
  virtual std::optional<std::string> ClipboardText() = 0;
  virtual void SetClipboardText(std::string_view text) = 0;

  // Main window.
  virtual void SetMainCaption(std::string_view caption) = 0;
  virtual void MenusChanged() = 0;          // the menu state table changed
  virtual void EndProgramNow() = 0;         // end the program at once (kFailedStartExitCode)
  // End the program as after a failed start-up: the main window closes
  // without questions once the present event is done, the settings are
  // written, and the program exits with kFailedStartExitCode.
  virtual void AbortProgram() = 0;
  // Screen size in twips, for the settings placement checks.
  virtual int ScreenWidthTwips() = 0;
  virtual int ScreenHeightTwips() = 0;
  // The main window's present state and placement, and applying them.
  virtual WindowPlacement MainWindowPlacement() = 0;
  virtual void ApplyMainWindowPlacement(const WindowPlacement& placement) = 0;
  // Window icon of the main window from an icon file.
  virtual void SetMainIcon(std::string_view path) = 0;

  // Progress display.
  virtual bool StatusBarShown() = 0;
  virtual void SetAbortButtonEnabled(bool enabled) = 0;
  virtual void SetStatusPanelText(std::string_view text) = 0;
  // A short note in the main window's status bar that stays until the next
  // key (why a typed value was refused); an empty text takes it away.
  virtual void ShowStatusNote(std::string_view text) = 0;
  virtual int StatusPanelWidthTwips() = 0;
  virtual double StatusBarFontPoints() = 0;
  virtual void ShowProgressWindow(std::string_view title) = 0;
  virtual void SetProgressBar(int percent) = 0;
  virtual void CloseProgressWindow() = 0;

  // Output windows.
  virtual void ShowStatusWindow() = 0;
  virtual void CloseStatusWindow() = 0;
  virtual void StatusLogChanged() = 0;
  virtual void ShowResultWindow() = 0;
  virtual void CloseOutputWindows() = 0;

  // The data grid window. OpenDataWindow shows it (its load reads the data
  // file); CloseDataWindow asks it to close and returns false when it stayed
  // open (a question was cancelled).
  virtual void OpenDataWindow() = 0;
  virtual bool CloseDataWindow() = 0;
  virtual void FocusDataWindow() = 0;
  // The posture tablet, closed before the data file is.
  virtual void CloseTabletWindow() = 0;
};

}  // namespace talo
