#pragma once
// Keeps the output windows of the main frame: the result window, the status
// window and the progress window as child windows of the MDI area, and the
// about box. The Qt Ui forwards its window requests here.
#include <QObject>
#include <QMdiSubWindow>
#include <QPointer>

#include <string_view>

#include "app/App.h"
#include "app/Ui.h"
#include "app/ui/frmProg.h"
#include "app/ui/frmResult.h"
#include "app/ui/frmStatus.h"

class QMdiArea;

class QWidget;

namespace talo {

class OutputWindowHost : public QObject {
  Q_OBJECT

 public:
  OutputWindowHost(App& app, Ui& ui, QMdiArea* area, QWidget* owner);

  // Ui requests.
  void ShowStatusWindow();
  void StatusLogChanged();
  void ShowResultWindow();
  void CloseOutputWindows();
  void CloseStatusWindow();
  void ShowProgressWindow(std::string_view title);
  void SetProgressBar(int percent);
  void CloseProgressWindow();

  // Window menu: focus the window when it is open, restoring it if minimised.
  void ActivateResultWindow();
  void ActivateStatusWindow();

  // Help menu.
  void ShowOverviewText();  // "概要説明"
  void ShowAboutBox();      // "本ソフトについて(&A)"

  frmResult* ResultWindow() const { return result_; }
 signals:
  // A line of the status window was double-clicked.
  void StatusLineActivated(const QString& line);

 public:
  frmStatus* StatusWindow() const { return status_; }
  frmProg* ProgressWindow() const { return progress_; }
  QMdiSubWindow* ResultFrame() const { return resultFrame_; }
  QMdiSubWindow* StatusFrame() const { return statusFrame_; }
  QMdiSubWindow* ProgressFrame() const { return progressFrame_; }

 private:
  static void Activate(QMdiSubWindow* frame);

  App& app_;
  Ui& ui_;
  QMdiArea* area_;
  QWidget* owner_;
  QPointer<frmResult> result_;
  QPointer<frmStatus> status_;
  QPointer<frmProg> progress_;
  QPointer<QMdiSubWindow> resultFrame_;
  QPointer<QMdiSubWindow> statusFrame_;
  QPointer<QMdiSubWindow> progressFrame_;
};

}  // namespace talo
