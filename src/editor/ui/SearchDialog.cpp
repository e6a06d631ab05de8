/*
 * Base of the modeless find and replace dialogs. It ties the cancel button, the text boxes and the
 * closing of the data window to a SearchSession. Closing is guarded: depth_ counts the Run calls
 * in progress, so a close caused by the data window during a step is put off until the outermost
 * step returns. released_ marks closes that no longer ask the session.
 */
#include "editor/ui/SearchDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include "app/ui/mdiMain.h"
#include "editor/ui/frmDataEdit.h"

namespace talo {

namespace {
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

SearchDialog::SearchDialog(mdiMain& main, frmDataEdit* dataWindow, SearchDialogKind kind)
    // Only a close box: window managers add minimise and maximise buttons
    // unless the decorations are customised.
    : QDialog(&main, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      main_(main),
      dataWindow_(dataWindow),
      session_(main.App(), main.Ui(), *this, kind) {
  // Once Release closes the dialog, Qt deletes it, and the QPointer holders see null.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(kind == SearchDialogKind::Search ? kSearchCaption : kReplaceCaption);
  chkSearchMode_ = new QCheckBox(kSearchModeCaption, this);
  chkSearchMode_->setObjectName("chkSearchMode");
  cmdCancel_ = new QPushButton(kCancelCaption, this);
  cmdCancel_->setObjectName("cmdCancel");
  cmdCancel_->setAutoDefault(false);
  connect(cmdCancel_, &QPushButton::clicked, this, [this] {
    // Cancel returning false keeps the dialog open, for example when it only stopped a running
    // scan.
    if (session_.Cancel()) Release();
  });
  // A long scan lets the event loop run now and then, not after every cell.
  session_.eventIntervalMs = 5;
  // The session is abandoned first so it stops using the window. Inside a step the close waits, so
  // the dialog is not deleted under the step that is still running.
  if (dataWindow_) connect(dataWindow_, &frmDataEdit::closed, this, [this] {
    session_.Abandon();
    if (depth_ > 0)
      closePending_ = true;
    else
      Release();
  });
}

QLineEdit* SearchDialog::Box() {
  auto* box = new QLineEdit(this);
  box->setMinimumWidth(260);
  // The first box created is the one FocusSearchText selects, so subclasses must create the text
  // to find first.
  if (!firstBox_) firstBox_ = box;
  connect(box, &QLineEdit::textChanged, this, [this] { session_.BoxEdited(); });
  return box;
}

void SearchDialog::Finish(QLayout* controls, QPushButton* defaultButton) {
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(controls);
  layout->addWidget(chkSearchMode_);
  defaultButton->setDefault(true);
  // The dialog stays at the size of its layout and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void SearchDialog::Open() {
  session_.SetUp();
  adjustSize();
  move(main_.geometry().center() - QPoint(width() / 2, height() / 2));
  show();
  FocusSearchText();
}

void SearchDialog::FocusSearchText() {
  raise();
  activateWindow();
  if (!firstBox_) return;
  firstBox_->setFocus(Qt::ActiveWindowFocusReason);
  firstBox_->selectAll();
}

void SearchDialog::Run(const std::function<void()>& step) {
  ++depth_;
  step();
  --depth_;
  // Nested Run calls only count; only the outermost return carries out a pending close.
  if (closePending_ && depth_ == 0) Release();
}

void SearchDialog::SetCancelCaption(std::string_view caption) { cmdCancel_->setText(Q(caption)); }

DataWindow* SearchDialog::Window() { return dataWindow_ ? &dataWindow_->Rules() : nullptr; }

void SearchDialog::CellsChanged(const SearchArea& area) {
  if (dataWindow_) dataWindow_->CellsChanged(area.r1, area.c1, area.r2, area.c2);
}

void SearchDialog::SelectArea(const SearchArea& area) {
  if (!dataWindow_) return;
  QTableView* view = dataWindow_->vsfMain();
  QAbstractItemModel* model = view->model();
  // The area is in grid coordinates from 1 and the model is from 0; a corner outside the model
  // selects nothing.
  QModelIndex first = model->index(area.r1 - 1, area.c1 - 1), last = model->index(area.r2 - 1, area.c2 - 1);
  if (!first.isValid() || !last.isValid()) return;
  view->selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
}

// Esc follows the same rules as clicking cancel.
void SearchDialog::reject() { cmdCancel_->click(); }

void SearchDialog::closeEvent(QCloseEvent* event) {
  // After a release the close is accepted without asking the session; otherwise Cancel decides.
  if (released_ || session_.Cancel()) {
    released_ = true;
    event->accept();
    return;
  }
  event->ignore();  // a running scan was stopped; the dialog stays
}

void SearchDialog::Release() {
  released_ = true;
  close();
}

}  // namespace talo
