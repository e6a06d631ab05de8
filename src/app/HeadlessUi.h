#pragma once
// The window side of a Ui for programs and tools without windows
// (talo-cli, the tests' fake, benchmarks, fuzzing): there is no main window,
// menu, clipboard, progress display or child window, so those requests do
// nothing, and the screen and status bar have their usual sizes. What such
// a program says and answers (messages, questions, file dialogs) is left to
// the class that derives from it.
#include "app/Ui.h"

namespace talo {

class HeadlessUi : public Ui {
 public:
  std::optional<std::string> ChooseSaveFileOfType(const FileDialog& dialog, int& fileType) override {
    fileType = 0;
    return ChooseSaveFile(dialog);
  }
  void ProcessEvents() override {}

  std::optional<std::string> ClipboardText() override { return std::nullopt; }
  void SetClipboardText(std::string_view) override {}

  void SetMainCaption(std::string_view) override {}
  void MenusChanged() override {}
  void EndProgramNow() override {}
  void AbortProgram() override {}
  int ScreenWidthTwips() override { return 1920 * 15; }
  int ScreenHeightTwips() override { return 1080 * 15; }
  WindowPlacement MainWindowPlacement() override { return {}; }
  void ApplyMainWindowPlacement(const WindowPlacement&) override {}
  void SetMainIcon(std::string_view) override {}

  bool StatusBarShown() override { return true; }
  void SetAbortButtonEnabled(bool) override {}
  void SetStatusPanelText(std::string_view) override {}
  void ShowStatusNote(std::string_view) override {}
  int StatusPanelWidthTwips() override { return 3000; }
  double StatusBarFontPoints() override { return 9.0; }
  void ShowProgressWindow(std::string_view) override {}
  void SetProgressBar(int) override {}
  void CloseProgressWindow() override {}

  void ShowStatusWindow() override {}
  void CloseStatusWindow() override {}
  void StatusLogChanged() override {}
  void ShowResultWindow() override {}
  void CloseOutputWindows() override {}

  void OpenDataWindow() override {}
  bool CloseDataWindow() override { return true; }
  void FocusDataWindow() override {}
  void CloseTabletWindow() override {}
};

}  // namespace talo
