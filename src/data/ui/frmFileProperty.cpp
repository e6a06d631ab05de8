/*
 * A Qt form for the open data file's properties. It shows the item count, record count and file
 * type read-only, and lets the user edit the user name and four comments. fields_ is filled once
 * by FilePropertyOpen when the form is built, and Decide copies the edits into it before
 * FilePropertyDecide applies them. Enter decides, even in the multi-line first comment, and Escape
 * closes. The form deletes itself when closed.
 */
#include "data/ui/frmFileProperty.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

namespace talo {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

frmFileProperty::frmFileProperty(App& app, Ui& ui, QWidget* parent)
    : QWidget(parent), app_(app), ui_(ui), fields_(FilePropertyOpen(app)) {
  setObjectName("frmFileProperty");
  setWindowTitle("ファイルプロパティ");
  // Closing by OK, Cancel or Escape destroys the widget, so nothing may use it after close().
  setAttribute(Qt::WA_DeleteOnClose);
  auto* grid = new QGridLayout(this);
  int row = 0;
  auto readOnly = [this](const std::string& text) {
    auto* e = new QLineEdit(Q(text), this);
    e->setReadOnly(true);
    // NoFocus keeps Tab moving only among the editable fields.
    e->setFocusPolicy(Qt::NoFocus);
    return e;
  };
  grid->addWidget(new QLabel("項目数", this), row, 0);
  grid->addWidget(readOnly(fields_.itemCount), row++, 1);
  grid->addWidget(new QLabel("レコード数", this), row, 0);
  grid->addWidget(readOnly(fields_.recordCount), row++, 1);
  grid->addWidget(new QLabel("ファイル種別", this), row, 0);
  auto* type = new QComboBox(this);
  // The order of these entries must match fields_.fileTypeIndex; the combo box is disabled and
  // only shows the type.
  type->addItems({"一般", "OWAS", "SOLK"});
  type->setCurrentIndex(fields_.fileTypeIndex);
  type->setEnabled(false);
  grid->addWidget(type, row++, 1);
  grid->addWidget(new QLabel("作成者", this), row, 0);
  user_ = new QLineEdit(Q(fields_.userName), this);
  user_->setObjectName("txtUserName");
  grid->addWidget(user_, row++, 1);
  grid->addWidget(new QLabel("コメント", this), row, 0, Qt::AlignTop);
  comment0_ = new QPlainTextEdit(Q(fields_.comments[0]), this);
  comment0_->setObjectName("txtComment0");
  comment0_->setTabChangesFocus(true);
  // The comment is one line of the data file: Enter decides here too.
  comment0_->installEventFilter(this);
  // About four text lines high.
  comment0_->setFixedHeight(comment0_->fontMetrics().height() * 4);
  grid->addWidget(comment0_, row++, 1);
  // The QLineEdits comments_[0..2] hold comments 1 to 3, labelled from fields_.commentLabels.
  for (std::size_t k = 0; k < 3; ++k) {
    grid->addWidget(new QLabel(Q(fields_.commentLabels[k]), this), row, 0);
    comments_[k] = new QLineEdit(Q(fields_.comments[k + 1]), this);
    comments_[k]->setObjectName(QString("txtComment%1").arg(k + 1));
    grid->addWidget(comments_[k], row++, 1);
  }
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton("決定", this);
  ok_->setDefault(true);
  ok_->setAutoDefault(true);
  cancel_ = new QPushButton("キャンセル", this);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  grid->addLayout(buttons, row, 0, 1, 2);
  grid->setColumnMinimumWidth(1, 280);
  connect(ok_, &QPushButton::clicked, this, &frmFileProperty::Decide);
  connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
}

void frmFileProperty::Decide() {
  // All edits go into fields_ first because FilePropertyDecide reads them from there.
  fields_.userName = user_->text().toStdString();
  fields_.comments[0] = comment0_->toPlainText().toStdString();
  for (std::size_t k = 0; k < 3; ++k) fields_.comments[k + 1] = comments_[k]->text().toStdString();
  if (!FilePropertyDecide(app_, ui_, fields_)) {
    // On refusal the form stays open with focus on comment 1.
    comments_[0]->setFocus();
    return;
  }
  // Comment 1 is shown again as fields_ holds it after FilePropertyDecide.
  comments_[0]->setText(Q(fields_.comments[1]));
  // Receivers of decided() run while the form is still open.
  emit decided();
  close();
}

// Escape closes and Return or Enter decides for key presses that reach the form itself.
void frmFileProperty::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    Decide();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool frmFileProperty::eventFilter(QObject* watched, QEvent* event) {
  if (watched == comment0_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // A QPlainTextEdit would insert a line break here; returning true stops it and decides
    // instead.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Decide();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace talo
