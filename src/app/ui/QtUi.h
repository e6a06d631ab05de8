#pragma once
// The Ui interface on Qt: message boxes, questions and file dialogs with
// the exact titles, icons, buttons and preselected buttons the rules ask
// for, and the main window's caption, menus, placement and status bar.
#include "app/App.h"
#include "app/Ui.h"

class mdiMain;
namespace talo {
class OutputWindowHost;
}

class QtUi : public talo::Ui {
 public:
  QtUi(talo::App& app, mdiMain& main) : app_(app), main_(main) {}

  talo::Answer Ask(std::string_view text, std::string_view title, talo::Buttons buttons,
                   talo::Answer preselected, talo::Icon icon) override;
  void Message(std::string_view text, std::string_view title, talo::Icon icon) override;
  std::optional<std::string> ChooseOpenFile(const talo::FileDialog& dialog) override;
  std::optional<std::string> ChooseSaveFile(const talo::FileDialog& dialog) override;
  std::optional<std::string> ChooseSaveFileOfType(const talo::FileDialog& dialog, int& fileType) override;
  void ProcessEvents() override;
  std::optional<std::string> ClipboardText() override;
  void SetClipboardText(std::string_view text) override;

  void SetMainCaption(std::string_view caption) override;
  void MenusChanged() override;
  // Ends the process at once, without the shutdown steps (the template is
  // unusable, so nothing more can run).
  void EndProgramNow() override;
  void AbortProgram() override;
  int ScreenWidthTwips() override;
  int ScreenHeightTwips() override;
  talo::WindowPlacement MainWindowPlacement() override;
  void ApplyMainWindowPlacement(const talo::WindowPlacement& placement) override;
  void SetMainIcon(std::string_view path) override;

  // Status bar and the toolbar's "中止" button.
  bool StatusBarShown() override;
  void SetAbortButtonEnabled(bool enabled) override;
  void SetStatusPanelText(std::string_view text) override;
  void ShowStatusNote(std::string_view text) override;
  int StatusPanelWidthTwips() override { return 3000; }
  double StatusBarFontPoints() override;

  // The data grid window and the posture tablet, passed to the hosts that
  // keep them (mdiMain::DataHost, TabletHost); nothing happens without one.
  void OpenDataWindow() override;
  bool CloseDataWindow() override;
  void FocusDataWindow() override;
  void CloseTabletWindow() override;

  // The progress window (frmProg) and the status and result windows, kept
  // by the output-window host in the frame's MDI area.
  void ShowProgressWindow(std::string_view title) override;
  void SetProgressBar(int percent) override;
  void CloseProgressWindow() override;
  void ShowStatusWindow() override;
  void StatusLogChanged() override;
  void ShowResultWindow() override;
  void CloseOutputWindows() override;
  void CloseStatusWindow() override;
  talo::OutputWindowHost& Outputs();

 private:
  talo::App& app_;
  mdiMain& main_;
  talo::OutputWindowHost* outputs_ = nullptr;  // a child of the main window
};
