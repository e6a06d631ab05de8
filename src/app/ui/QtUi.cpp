/*
 * Implements the Ui requests on the Qt main window main_: questions and messages through
 * QMessageBox, file dialogs through QFileDialog, and window placement converted between pixels and
 * twips at the screen's logical DPI. Output and progress requests go to one OutputWindowHost,
 * created on the first use of Outputs; data and tablet requests go to the hosts that main_ holds,
 * if any. The abort button and the status bar switch are read from or written to app_.Menus, and
 * main_.MirrorMenus carries changes to the visible menus.
 */
#include "app/ui/QtUi.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/ui/OutputWindowHost.h"
#include "app/ui/frmResult.h"
#include "app/ui/frmStatus.h"
#include "app/ui/WindowHost.h"
#include "app/ui/mdiMain.h"

namespace {

// The size is passed explicitly, so a string_view without a terminating zero converts correctly.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A box without a title of its own carries the program's title, never the
// executable's name.
QString BoxTitle(std::string_view title) { return Q(title.empty() ? std::string_view(talo::kProgramTitle) : title); }

QMessageBox::Icon ToQt(talo::Icon icon) {
  switch (icon) {
    case talo::Icon::Information: return QMessageBox::Information;
    case talo::Icon::Warning: return QMessageBox::Warning;
    case talo::Icon::Critical: return QMessageBox::Critical;
    case talo::Icon::Question: return QMessageBox::Question;
    case talo::Icon::None: break;
  }
  // Icon::None, and any value outside the enum, gives a box without an icon.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(talo::Buttons buttons) {
  switch (buttons) {
    case talo::Buttons::Ok: return QMessageBox::Ok;
    case talo::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case talo::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case talo::Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::StandardButton ToQt(talo::Answer answer) {
  switch (answer) {
    case talo::Answer::Ok: return QMessageBox::Ok;
    case talo::Answer::Cancel: return QMessageBox::Cancel;
    case talo::Answer::Yes: return QMessageBox::Yes;
    case talo::Answer::No: return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

// There are 1440 twips to the inch, so 96 DPI gives 15 twips per pixel; a missing screen or a DPI
// of zero or less falls back on 96.
double TwipsPerPixel(const QWidget& w) {
  const QScreen* s = w.screen();
  double dpi = s ? s->logicalDotsPerInchX() : 96.0;
  return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

// "C:/data" and "a.crd" give "C:/data/a.crd"; with no file name only the folder is returned, and
// with an empty folder only the name.
QString InitialPath(const talo::FileDialog& d) {
  QString dir = Q(d.initialDir);
  if (d.fileName.empty()) return dir;
  if (!dir.isEmpty() && !dir.endsWith('/')) dir += '/';
  return dir + Q(d.fileName);
}

// A filter may be written "description|*.a;*.b" (the description shown as
// it stands); Qt wants the patterns space-separated in parentheses.
QString QtFilterOf(const std::string& filter, QFileDialog::Options& options) {
  // "TALOファイル|*.crd;*.txt" becomes "TALOファイル (*.crd *.txt)"; a filter without a bar is returned
  // unchanged.
  QString f = Q(filter);
  const qsizetype bar = f.indexOf('|');
  if (bar < 0) return f;
  // The option is shared by the whole dialog, so one filter with a bar hides the pattern details
  // of every filter.
  options |= QFileDialog::HideNameFilterDetails;
  return f.left(bar) + " (" + f.mid(bar + 1).split(';', Qt::SkipEmptyParts).join(' ') + ")";
}

// Every file type of the dialog, the first one first.
QStringList QtFilters(const talo::FileDialog& d, QFileDialog::Options& options) {
  // The main filter is always entry 0, which keeps the indexes ChooseSaveFileOfType returns in
  // step with FileDialog's order.
  QStringList all{QtFilterOf(d.filter, options)};
  for (const std::string& f : d.moreFilters) all << QtFilterOf(f, options);
  return all;
}

QString QtFilter(const talo::FileDialog& d, QFileDialog::Options& options) {
  return QtFilters(d, options).join(";;");
}

}  // namespace

talo::Answer QtUi::Ask(std::string_view text, std::string_view title, talo::Buttons buttons,
                       talo::Answer preselected, talo::Icon icon) {
  QMessageBox box(ToQt(icon), BoxTitle(title), Q(text), ToQt(buttons), main_.MessageParent());
  box.setDefaultButton(ToQt(preselected));
  // Any result other than Yes, No or Ok, such as Cancel or closing the box, counts as Cancel.
  switch (box.exec()) {
    case QMessageBox::Yes: return talo::Answer::Yes;
    case QMessageBox::No: return talo::Answer::No;
    case QMessageBox::Ok: return talo::Answer::Ok;
    default: return talo::Answer::Cancel;
  }
}

void QtUi::Message(std::string_view text, std::string_view title, talo::Icon icon) {
  QMessageBox box(ToQt(icon), BoxTitle(title), Q(text), QMessageBox::Ok, main_.MessageParent());
  box.setDefaultButton(QMessageBox::Ok);
  box.exec();
}

std::optional<std::string> QtUi::ChooseOpenFile(const talo::FileDialog& dialog) {
  QFileDialog::Options options;
  const QString filter = QtFilter(dialog, options);
  QString f = QFileDialog::getOpenFileName(main_.MessageParent(), Q(dialog.title), InitialPath(dialog), filter,
                                           nullptr, options);
  // Qt returns an empty name when the dialog is cancelled.
  if (f.isEmpty()) return std::nullopt;
  return f.toStdString();
}

std::optional<std::string> QtUi::ChooseSaveFile(const talo::FileDialog& dialog) {
  // The save command asks its own overwrite question ("保存").
  QFileDialog::Options options = QFileDialog::DontConfirmOverwrite;
  const QString filter = QtFilter(dialog, options);
  QString f = QFileDialog::getSaveFileName(main_.MessageParent(), Q(dialog.title), InitialPath(dialog), filter,
                                           nullptr, options);
  if (f.isEmpty()) return std::nullopt;
  return f.toStdString();
}

std::optional<std::string> QtUi::ChooseSaveFileOfType(const talo::FileDialog& dialog, int& fileType) {
  QFileDialog::Options options = QFileDialog::DontConfirmOverwrite;
  const QStringList filters = QtFilters(dialog, options);
  // The dialog opens with the first file type selected.
  QString selected = filters.front();
  QString f = QFileDialog::getSaveFileName(main_.MessageParent(), Q(dialog.title), InitialPath(dialog),
                                           filters.join(";;"), &selected, options);
  if (f.isEmpty()) return std::nullopt;
  // indexOf gives -1 for a text not in the list; the max turns that into type 0.
  fileType = static_cast<int>(std::max<qsizetype>(0, filters.indexOf(selected)));
  return f.toStdString();
}

void QtUi::ProcessEvents() { QCoreApplication::processEvents(); }

std::optional<std::string> QtUi::ClipboardText() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QString text = clipboard ? clipboard->text() : QString();
  // An empty clipboard text is reported as no text at all.
  if (text.isEmpty()) return std::nullopt;
  return text.toStdString();
}

void QtUi::SetClipboardText(std::string_view text) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(Q(text));
}

void QtUi::SetMainCaption(std::string_view caption) { main_.setWindowTitle(Q(caption)); }

void QtUi::MenusChanged() { main_.MirrorMenus(); }

// Exits at once through std::exit, unlike AbortProgram, which goes through the main window.
void QtUi::EndProgramNow() { std::exit(talo::kFailedStartExitCode); }

void QtUi::AbortProgram() { main_.AbortProgram(); }

int QtUi::ScreenWidthTwips() {
  const QScreen* s = main_.screen();
  // Without a screen the fallback is 1920 pixels at 15 twips each.
  return s ? static_cast<int>(s->geometry().width() * TwipsPerPixel(main_)) : 1920 * 15;
}

int QtUi::ScreenHeightTwips() {
  const QScreen* s = main_.screen();
  return s ? static_cast<int>(s->geometry().height() * TwipsPerPixel(main_)) : 1080 * 15;
}

talo::WindowPlacement QtUi::MainWindowPlacement() {
  talo::WindowPlacement p;
  Qt::WindowStates st = main_.windowState();
  // Full screen counts as maximised (2); minimised is tested first, so a minimised window that was
  // maximised reports 1.
  p.state = (st & Qt::WindowMinimized) ? 1 : (st & (Qt::WindowMaximized | Qt::WindowFullScreen)) ? 2 : 0;
  const double t = TwipsPerPixel(main_);
  // Position of the frame, size of the window, as move() and resize() take them.
  p.top = std::round(main_.y() * t);
  p.left = std::round(main_.x() * t);
  p.height = std::round(main_.height() * t);
  p.width = std::round(main_.width() * t);
  return p;
}

void QtUi::ApplyMainWindowPlacement(const talo::WindowPlacement& p) {
  // Only state 0 uses the stored coordinates; the normal state is set first so the move and resize
  // apply to the normal window.
  if (p.state == 0) {
    const double t = TwipsPerPixel(main_);
    main_.setWindowState(Qt::WindowNoState);
    main_.move(static_cast<int>(std::lround(p.left / t)), static_cast<int>(std::lround(p.top / t)));
    main_.resize(static_cast<int>(std::lround(p.width / t)), static_cast<int>(std::lround(p.height / t)));
  } else {
    // Any state other than 0 and 1 maximises.
    main_.setWindowState(p.state == 1 ? Qt::WindowMinimized : Qt::WindowMaximized);
  }
}

void QtUi::SetMainIcon(std::string_view path) {
  QIcon icon(Q(path));
  // A path that gives no icon, such as a missing file, leaves the present icon.
  if (!icon.isNull()) main_.setWindowIcon(icon);
}

// The status bar counts as shown when its menu entry is checked.
bool QtUi::StatusBarShown() { return app_.Menus[talo::MenuId::StatusBarDisp].checked; }

void QtUi::SetAbortButtonEnabled(bool enabled) {
  // The abort button is a menu entry, so enabling it means changing the menu table and mirroring
  // it.
  app_.Menus[talo::MenuId::ToolAbort].enabled = enabled;
  main_.MirrorMenus();
}

void QtUi::SetStatusPanelText(std::string_view text) { main_.SetStatusPanelText(Q(text)); }

void QtUi::ShowStatusNote(std::string_view text) { main_.ShowStatusNote(Q(text)); }

double QtUi::StatusBarFontPoints() {
  double pt = main_.statusBar()->font().pointSizeF();
  // Qt reports a pixel-sized font as -1 points; such a font falls back on 9 points.
  return pt > 0 ? pt : 9.0;
}

talo::OutputWindowHost& QtUi::Outputs() {
  // The host is a child object of main_ and is reused for all later output requests.
  if (!outputs_) outputs_ = new talo::OutputWindowHost(app_, *this, main_.MdiArea(), &main_);
  return *outputs_;
}

void QtUi::ShowProgressWindow(std::string_view title) { Outputs().ShowProgressWindow(title); }
void QtUi::SetProgressBar(int percent) { Outputs().SetProgressBar(percent); }
void QtUi::CloseProgressWindow() { Outputs().CloseProgressWindow(); }

void QtUi::ShowStatusWindow() {
  Outputs().ShowStatusWindow();
  // The status window entry is linked to the window after it exists, since it is built on the
  // first show.
  main_.SetWindowForEntry(talo::MenuId::StatusWin, Outputs().StatusWindow());
}

void QtUi::StatusLogChanged() { Outputs().StatusLogChanged(); }

void QtUi::ShowResultWindow() {
  Outputs().ShowResultWindow();
  main_.SetWindowForEntry(talo::MenuId::ResultWin, Outputs().ResultWindow());
}

void QtUi::CloseOutputWindows() { Outputs().CloseOutputWindows(); }
void QtUi::CloseStatusWindow() { Outputs().CloseStatusWindow(); }

void QtUi::OpenDataWindow() {
  // Without a data host the request does nothing.
  if (talo::DataWindowHost* host = main_.DataHost()) host->Open();
}

bool QtUi::CloseDataWindow() {
  talo::DataWindowHost* host = main_.DataHost();
  // Without a data host there is no window to stay open, so closing counts as done.
  return host ? host->Close() : true;
}

void QtUi::FocusDataWindow() {
  if (talo::DataWindowHost* host = main_.DataHost()) host->Focus();
}

void QtUi::CloseTabletWindow() {
  // Without a tablet host there is nothing to close.
  if (talo::TabletWindowHost* host = main_.TabletHost()) host->Close();
}
