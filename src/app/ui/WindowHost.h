#pragma once
// How a window plugs into the main frame. Each subsystem has one or more
// hosts: a host is a QObject child of the main window, made by the
// subsystem's Attach function, living as long as the frame. In its
// constructor it attaches its menu entries and toolbar buttons by id
// (Command); it keeps the windows it opens in QPointers, so that a closed
// window is seen as gone.
//
// Two hosts also serve the rules' window requests (Ui::OpenDataWindow,
// CloseDataWindow, FocusDataWindow; Ui::CloseTabletWindow): they derive
// from DataWindowHost or TabletWindowHost and the main frame keeps them,
// so that any window reaches the data window through
// mdiMain::DataWindow() instead of looking for it.
#include <QObject>

#include <functional>

#include "app/App.h"
#include "app/MenuId.h"

class mdiMain;
class QtUi;

namespace talo {

class frmDataEdit;

class WindowHost : public QObject {
 public:
  WindowHost(mdiMain& main, const char* name);

 protected:
  mdiMain& Main() const { return main_; }
  App& TheApp() const;
  QtUi& TheUi() const;
  // Attaches the handler of a menu entry or toolbar button.
  void Command(MenuId id, std::function<void()> handler);

 private:
  mdiMain& main_;
};

// Keeps the data grid window (one at a time).
class DataWindowHost : public WindowHost {
 public:
  using WindowHost::WindowHost;
  // The open data grid window, or null.
  virtual frmDataEdit* Window() const = 0;
  // Shows the window; its load reads the data file.
  virtual void Open() = 0;
  // Asks the window to close; false when it stayed open (a question was
  // cancelled).
  virtual bool Close() = 0;
  virtual void Focus() = 0;
};

// Keeps the posture tablet, which closes before the data file does.
class TabletWindowHost : public WindowHost {
 public:
  using WindowHost::WindowHost;
  virtual void Close() = 0;
};

}  // namespace talo
