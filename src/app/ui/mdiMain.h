#pragma once
// The main frame window: menu bar, toolbar tbMain, status bar stbMain and
// the multiple-document area that holds every other window.
//
// How other windows plug in (see app/ui/WindowHost.h):
//   - Each subsystem's Attach function makes its hosts, QObject children of
//     this window. A host attaches the handlers of its menu entries and
//     toolbar buttons by id (SetCommand(MenuId::OldFileOpen, fn)). A toolbar
//     button without a handler of its own runs its menu entry's
//     (ToolButtonDef::entry). Entries without a handler do nothing.
//   - App() and Ui() give the program state and the Qt Ui that core
//     commands take.
//   - AddChildWindow(widget) puts a window into the frame;
//     ActivateChildWindow(widget) gives it the focus and restores it when
//     minimised. SetWindowForEntry(MenuId::ResultWin, widget) makes the
//     window menu's entry (DEWin, ResultWin, StatusWin, OTWin) do that while
//     the window is open; after the window is gone it does nothing.
//   - The data window's host and the tablet's host register here
//     (SetDataWindowHost, SetTabletHost); DataWindow() is the open data grid
//     window for every other window, and the Qt Ui passes the rules' window
//     requests to these hosts.
//   - The tablet's on/off state is App().Menus[MenuId::KemboTablet].checked;
//     UpdateMenus shows OTWin from it.
//   - SetCloseFileHook(fn): quitting calls fn first to close the data file
//     with its save questions; fn returns false when the user cancelled,
//     and the program then keeps running. The default returns true.
//   - After changing App().Menus call Ui().MenusChanged() (core's
//     SetMenusNoFile, SetMenusFileOpen and UpdateMenus do) to bring the
//     menus and toolbar in line.
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>

#include "app/App.h"
#include "app/MenuId.h"
#include "app/ProgramArgs.h"
#include "app/ui/QtUi.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;
class frmOption;
namespace talo {
class DataWindowHost;
class TabletWindowHost;
class frmDataEdit;
}  // namespace talo

class mdiMain : public QMainWindow {
  Q_OBJECT

 public:
  explicit mdiMain(talo::App& app, QWidget* parent = nullptr);
  ~mdiMain() override;

  talo::App& App() { return app_; }
  QtUi& Ui() { return *ui_; }
  QMdiArea* MdiArea() const { return mdiArea_; }

  QMdiSubWindow* AddChildWindow(QWidget* window);
  void ActivateChildWindow(QWidget* window);
  void SetWindowForEntry(talo::MenuId entry, QWidget* window);

  // The hosts that serve the rules' requests for the data window and the
  // posture tablet, and the open data grid window (null when none).
  void SetDataWindowHost(talo::DataWindowHost* host);
  talo::DataWindowHost* DataHost() const;
  talo::frmDataEdit* DataWindow() const;
  void SetTabletHost(talo::TabletWindowHost* host);
  talo::TabletWindowHost* TabletHost() const;

  void SetCommand(talo::MenuId id, std::function<void()> handler);
  // Runs the handler attached to an entry or toolbar button, as a click
  // would; returns false when nothing is attached.
  bool RunCommand(talo::MenuId id);

  void SetCloseFileHook(std::function<bool()> hook) { closeFileHook_ = std::move(hook); }

  // Menu entries, menus and named separators; toolbar buttons.
  QAction* MenuAction(talo::MenuId id) const;
  QAction* ToolButton(talo::MenuId id) const;
  QToolBar* ToolBar() const { return tbMain_; }

  // The load event: settings, file-property file, icon. When no system
  // could be loaded it starts the 10 ms abort timer that closes the window.
  // A system or file given on the command line chooses the template (see
  // ProgramArgs.h); the file opens once the window is shown.
  bool StartUp(const talo::ProgramArgs& args = {});
  // Ends the program as after a failed start-up: the abort timer closes the
  // window without questions, the settings are written, and the program
  // returns kFailedStartExitCode.
  void AbortProgram();
  bool Aborted() const { return aborted_; }
  // Shows the window in the state read from the settings.
  void ShowInitialState();

  // Brings menus and toolbar in line with App().Menus.
  void MirrorMenus();
  void SetStatusPanelText(const QString& text);
  // A note in the status bar (why a value was refused) until the next key.
  void ShowStatusNote(const QString& text);
  QLabel* StatusPanel() const { return statusText_; }
  QTimer* AbortTimer() const { return tmAbort_; }
  // Parent for message boxes and file dialogs.
  QWidget* MessageParent() { return this; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  QMenu* createPopupMenu() override { return nullptr; }

 private:
  std::string fileAtStart_;  // opened once the window is shown
  void BuildMenus();
  void BuildToolBar();
  void BuildStatusBar();
  void AttachBuiltInCommands();
  void Trigger(talo::MenuId id);
  void UpdateKeyIndicators();
  void ShowOptions();
  void GiveBackKeyboardAfterMenu();
  // Where keys belong when no menu shows: the active child window's focus.
  QWidget* KeyboardHome() const;

  talo::App& app_;
  std::unique_ptr<QtUi> ui_;
  QMdiArea* mdiArea_ = nullptr;
  QToolBar* tbMain_ = nullptr;
  QLabel* statusText_ = nullptr;
  QLabel* capsPanel_ = nullptr;
  QLabel* numPanel_ = nullptr;
  QLabel* insPanel_ = nullptr;
  bool insertMode_ = false;
  QTimer* tmAbort_ = nullptr;
  bool abortClosing_ = false;
  bool aborted_ = false;
  bool closingDone_ = false;
  std::map<talo::MenuId, QAction*> actions_;  // entries, menus, named separators
  std::map<talo::MenuId, QMenu*> menus_;
  std::map<talo::MenuId, QAction*> toolButtons_;
  std::map<talo::MenuId, std::function<void()>> commands_;
  QPointer<talo::DataWindowHost> dataHost_;
  QPointer<talo::TabletWindowHost> tabletHost_;
  std::function<bool()> closeFileHook_ = [] { return true; };
  QPointer<QMdiSubWindow> optionWindow_;
  std::map<talo::MenuId, QPointer<QWidget>> entryWindows_;
};
