/*
 * Builds the result, status and progress windows as MDI child windows on their first request and
 * reuses them afterwards. Each frame has WA_DeleteOnClose, so Qt deletes a closed frame together
 * with its widget and the QPointer members turn null; the next request then builds a fresh window.
 * The windows' Closed signals are passed to StatusWindowClosed and ResultWindowClosed, and the
 * progress window's abort click to RequestAbort. The about box is the only window here that is
 * modal and not kept.
 */
#include "app/ui/OutputWindowHost.h"

#include <QIcon>
#include <algorithm>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/About.h"
#include "app/OutputWindows.h"
#include "app/Overview.h"
#include "app/Progress.h"
#include "app/ui/frmAbout.h"
#include "app/ui/frmProg.h"
#include "app/ui/frmResult.h"
#include "app/ui/frmStatus.h"

namespace talo {

OutputWindowHost::OutputWindowHost(App& app, Ui& ui, QMdiArea* area, QWidget* owner)
    : QObject(owner), app_(app), ui_(ui), area_(area), owner_(owner) {}

// A null frame (never opened, or already closed and deleted) is ignored; a minimised frame is
// restored, then made the active child and its content widget takes the focus.
void OutputWindowHost::Activate(QMdiSubWindow* frame) {
  if (!frame) return;
  if (frame->isMinimized()) frame->showNormal();
  else frame->show();
  frame->mdiArea()->setActiveSubWindow(frame);
  frame->widget()->setFocus();
}

void OutputWindowHost::ShowStatusWindow() {
  if (!status_) {
    status_ = new frmStatus;
    const std::string icon = SystemIconPath(app_);
    if (!icon.empty()) status_->setWindowIcon(QIcon(QString::fromStdString(icon)));
    statusFrame_ = area_->addSubWindow(status_);
    statusFrame_->setAttribute(Qt::WA_DeleteOnClose);
    connect(status_, &frmStatus::Closed, this, [this] { StatusWindowClosed(app_); });
    connect(status_, &frmStatus::LineActivated, this, &OutputWindowHost::StatusLineActivated);
    // The log is loaded once here, because StatusLogChanged does nothing while no status window
    // exists.
    status_->SetText(app_.StatusLog);
    // Lower right of the frame, beside the result window.
    const QSize area = area_->viewport()->size();
    // For an 800 by 600 viewport the frame becomes 520 by 320 at (280, 280); a viewport only 400
    // wide gives a 400-wide frame at x 0.
    statusFrame_->resize(std::min(520, area.width()), std::min(320, area.height()));
    statusFrame_->move(std::max(0, area.width() - statusFrame_->width()),
                       std::max(0, area.height() - statusFrame_->height()));
  }
  Activate(statusFrame_);
}

void OutputWindowHost::StatusLogChanged() {
  if (status_) status_->SetText(app_.StatusLog);
}

void OutputWindowHost::ShowResultWindow() {
  if (!result_) {
    result_ = new frmResult(app_, ui_);
    resultFrame_ = area_->addSubWindow(result_);
    resultFrame_->setAttribute(Qt::WA_DeleteOnClose);
    connect(result_, &frmResult::Closed, this, [this] { ResultWindowClosed(app_); });
    // The result window takes the left 640 pixels and the viewport's full height, but at least
    // 400.
    resultFrame_->resize(640, std::max(area_->viewport()->height(), 400));
    resultFrame_->move(0, 0);
  } else {
    // An open result window is reloaded instead of being rebuilt.
    result_->Reload();
  }
  Activate(resultFrame_);
}

void OutputWindowHost::CloseStatusWindow() {
  if (statusFrame_) statusFrame_->close();
}

void OutputWindowHost::CloseOutputWindows() {
  if (resultFrame_) resultFrame_->close();
  if (statusFrame_) statusFrame_->close();
}

void OutputWindowHost::ShowProgressWindow(std::string_view title) {
  if (!progress_) {
    progress_ = new frmProg;
    progressFrame_ = area_->addSubWindow(
        progress_, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);
    progressFrame_->setAttribute(Qt::WA_DeleteOnClose);
    connect(progress_, &frmProg::AbortClicked, this, [this] { RequestAbort(app_); });
  }
  // The title, size and centred position are set on every call, so a second request with another
  // title reuses the window.
  progress_->SetTitle(title);
  progressFrame_->setWindowTitle(progress_->windowTitle());
  progressFrame_->adjustSize();
  progressFrame_->move(std::max(0, (area_->viewport()->width() - progressFrame_->width()) / 2),
                       std::max(0, (area_->viewport()->height() - progressFrame_->height()) / 2));
  progressFrame_->show();
  progressFrame_->raise();
  // repaint paints the window at once instead of waiting for the event loop.
  progressFrame_->repaint();
}

void OutputWindowHost::SetProgressBar(int percent) {
  if (progress_) progress_->SetPercent(percent);
}

void OutputWindowHost::CloseProgressWindow() {
  if (!progress_) return;
  // The quiet flag is set only for the close itself; progress_ is tested again because the
  // QPointer turns null if the window is gone by then.
  progress_->SetClosingQuietly(true);
  if (progressFrame_) progressFrame_->close();
  if (progress_) progress_->SetClosingQuietly(false);
}

void OutputWindowHost::ActivateResultWindow() { Activate(resultFrame_); }
void OutputWindowHost::ActivateStatusWindow() { Activate(statusFrame_); }

void OutputWindowHost::ShowOverviewText() { ShowOverview(app_, ui_); }

void OutputWindowHost::ShowAboutBox() {
  // A modal box on the stack, parented to owner_; exec blocks until it is closed.
  frmAbout box(app_, ui_, owner_);
  box.exec();
}

}  // namespace talo
