/*
 * Builds the item property window and keeps its controls in step with an ItemPropertyDialog, which
 * holds the values and rules. Line edits copy typed text straight into the rules' fields. The type
 * box, the code table, the row buttons, the range check, reset, decide and the up-down buttons
 * each call a rules method and then ShowAll, which refills every control from the rules. While
 * controls are being filled, filling_ is set so their change signals are not passed back as the
 * user's input. Table rows are numbered from 1 in the rules and from 0 in the widget, hence the +1
 * and -1 throughout.
 */
#include "editor/ui/frmItemProperty.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "editor/ui/frmDataEdit.h"

namespace talo {

namespace {

// Passes the explicit length, so a view that is not null-terminated is converted correctly.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string S(const QString& s) { return s.toStdString(); }

// The code table's cell editor keeps the input method as the data grid
// does: it starts in the state last recorded, and what the user types
// records the state anew.
class CodeCellDelegate : public QStyledItemDelegate {
 public:
  CodeCellDelegate(App& app, QObject* parent) : QStyledItemDelegate(parent), app_(app) {}

  // Only a QLineEdit editor gets the hint; any other editor the base delegate creates is returned
  // untouched.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      // Qt offers no call that switches a Linux input method on or off; the
      // hint tells input methods that honour it whether Latin input is wanted.
      line->setInputMethodHints(app_.ImeOpen ? Qt::ImhNone : Qt::ImhPreferLatin);
    }
    return editor;
  }

 protected:
  // A printable key that reaches the editor as a plain key press means no input method composed
  // it, so the state is recorded as closed. A pre-edit or commit string from an input method
  // records it as open. Every event still goes to the base filter, which handles Tab, Enter and
  // Escape for the editor.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (qobject_cast<QLineEdit*>(object)) {
      if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys with empty or non-printable text, such as Backspace or arrows, leave the recorded
        // state alone.
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) app_.ImeOpen = false;
      } else if (event->type() == QEvent::InputMethod) {
        auto* im = static_cast<QInputMethodEvent*>(event);
        // An input method event that carries neither string leaves the state as it was.
        if (!im->preeditString().isEmpty() || !im->commitString().isEmpty()) app_.ImeOpen = true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  App& app_;
};

// A line edit used only for display: it is read-only and takes no focus, so Tab skips it, and its
// width is fixed in pixels.
QLineEdit* ReadOnlyBox(QWidget* parent, const char* name, int width) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setFixedWidth(width);
  return box;
}

}  // namespace

frmItemProperty::frmItemProperty(App& app, Ui& ui, frmDataEdit* dataWindow, QWidget* parent)
    : QWidget(parent), app_(app), dataWindow_(dataWindow), rules_(app, ui, *this) {
  setObjectName("frmItemProperty");
  setWindowTitle(kItemPropertyTitle);
  setAttribute(Qt::WA_DeleteOnClose);

  // Item number with its up-down buttons.
  itemNo_ = ReadOnlyBox(this, "lblItemNo", 56);
  itemNo_->setAlignment(Qt::AlignRight);
  auto* ud = new QWidget(this);
  ud->setObjectName("udItemNo");
  auto* udLayout = new QVBoxLayout(ud);
  udLayout->setContentsMargins(0, 0, 0, 0);
  udLayout->setSpacing(0);
  up_ = new QToolButton(ud);
  up_->setArrowType(Qt::UpArrow);
  down_ = new QToolButton(ud);
  down_->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {up_, down_}) {
    b->setFixedSize(18, 11);
    // Holding a button does not repeat: each click steps the item number by exactly one.
    b->setAutoRepeat(false);
    udLayout->addWidget(b);
  }
  connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });

  auto box = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    return e;
  };
  name_ = box("txtIName");
  comment_ = box("txtIComment");
  miss_ = box("txtIMiss");
  irr_ = box("txtIIrr");
  // textEdited fires only for the user's typing, not for setText, so ShowAll's refills are never
  // written back into the rules. These edits are not followed by a refill.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& t) { rules_.Name = S(t); });
  connect(comment_, &QLineEdit::textEdited, this, [this](const QString& t) { rules_.Comment = S(t); });
  connect(miss_, &QLineEdit::textEdited, this, [this](const QString& t) { rules_.Missing = S(t); });
  connect(irr_, &QLineEdit::textEdited, this, [this](const QString& t) { rules_.NotAppl = S(t); });
  type_ = new QComboBox(this);
  type_->setObjectName("cmbIType");
  // currentIndexChanged also fires when ShowAll clears, fills or sets the box, so the filling_
  // guard keeps those changes away from ChooseType. A choice by the user is passed on and every
  // control is then refilled.
  connect(type_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (filling_) return;
    rules_.ChooseType(index);
    ShowAll();
  });

  auto* fields = new QGridLayout;
  auto* numberRow = new QHBoxLayout;
  numberRow->setSpacing(2);
  numberRow->addWidget(itemNo_);
  numberRow->addWidget(ud);
  numberRow->addStretch();
  fields->addWidget(new QLabel("項目番号", this), 0, 0);
  fields->addLayout(numberRow, 0, 1);
  fields->addWidget(new QLabel("項目名", this), 1, 0);
  fields->addWidget(name_, 1, 1);
  fields->addWidget(new QLabel("コメント", this), 2, 0);
  fields->addWidget(comment_, 2, 1);
  fields->addWidget(new QLabel("タイプ", this), 3, 0);
  fields->addWidget(type_, 3, 1, Qt::AlignLeft);
  auto* texts = new QHBoxLayout;
  texts->addWidget(new QLabel("欠損値", this));
  texts->addWidget(miss_);
  texts->addSpacing(12);
  texts->addWidget(new QLabel("非該当", this));
  texts->addWidget(irr_);
  fields->addLayout(texts, 4, 0, 1, 2);
  fields->setColumnMinimumWidth(1, 300);

  // The code or range table.
  code_ = new QTableWidget(0, 2, this);
  code_->setObjectName("vsfCode");
  code_->setItemDelegate(new CodeCellDelegate(app_, code_));
  code_->verticalHeader()->hide();
  code_->horizontalHeader()->setSectionsClickable(false);
  code_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  code_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  code_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Because any key press starts editing, the first typed character opens the editor, which is
  // where the delegate applies the recorded input method state.
  code_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::DoubleClicked);
  code_->setTabKeyNavigation(true);
  code_->setWordWrap(false);
  code_->verticalHeader()->setDefaultSectionSize(code_->fontMetrics().height() + 6);
  code_->setFixedSize(360, 260);
  // inner is the table width less both frame sides and one vertical scrollbar, so the two columns
  // fit even when that scrollbar shows. For example, with a frame of 1 and a scrollbar of 16
  // pixels, inner is 342. Column 0 then gets 85 and column 1 gets the remaining 257.
  const int inner = code_->width() - 2 * code_->frameWidth() - code_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  code_->setColumnWidth(0, inner / 4);
  code_->setColumnWidth(1, inner - inner / 4);
  // ShowTable blocks signals while it sets texts, and CellChanged also checks filling_, so only
  // the user's edits reach the rules.
  connect(code_, &QTableWidget::itemChanged, this, &frmItemProperty::CellChanged);
  // Both the current cell and the selection are reported, so the rules know the current row and
  // the far end of the selection before any button acts.
  connect(code_, &QTableWidget::currentCellChanged, this, [this] { TakeCurrentRow(); });
  connect(code_, &QTableWidget::itemSelectionChanged, this, [this] { TakeCurrentRow(); });

  // The three arrays share one index: the k-th name, caption and rules method form one button. The
  // order must follow CodeButton, because ShowAll and cmdCate index cate_ by casting a CodeButton.
  const char* cateNames[4] = {"cmdCateAdd", "cmdCateDel", "cmdCateCopy", "cmdCatePaste"};
  const char* cateCaptions[4] = {"挿入", "削除", "コピー", "貼付"};
  void (ItemPropertyDialog::*cateActions[4])() = {&ItemPropertyDialog::CodeAdd, &ItemPropertyDialog::CodeDel,
                                                   &ItemPropertyDialog::CodeCopy, &ItemPropertyDialog::CodePaste};
  auto* codeButtons = new QHBoxLayout;
  for (int k = 0; k < 4; ++k) {
    cate_[k] = new QPushButton(cateCaptions[k], this);
    cate_[k]->setObjectName(cateNames[k]);
    cate_[k]->setAutoDefault(false);
    auto action = cateActions[k];
    connect(cate_[k], &QPushButton::clicked, this, [this, action] { Run(action); });
    codeButtons->addWidget(cate_[k]);
  }
  auto* table = new QVBoxLayout;
  table->addWidget(code_);
  table->addLayout(codeButtons);

  // The data range check.
  auto* range = new QGroupBox(this);
  auto* rangeLayout = new QGridLayout(range);
  check_ = new QPushButton("データ範囲確認", range);
  check_->setObjectName("cmdCheckDataRange");
  check_->setAutoDefault(false);
  // The check fills the rules' statistics, which ShowAll then copies into the five boxes below.
  connect(check_, &QPushButton::clicked, this, [this] {
    rules_.CheckDataRange();
    ShowAll();
  });
  rangeLayout->addWidget(check_, 0, 0, 1, 2);
  // These two arrays, the texts array in ShowAll and lblStat all use the same order: valid count,
  // minimum, maximum, mean, standard deviation.
  const char* statNames[5] = {"lblValidN", "lblDMin", "lblDMax", "lblDMean", "lblDSD"};
  const char* statLabels[5] = {"有効数", "最小値", "最大値", "平均値", "標準偏差"};
  for (int k = 0; k < 5; ++k) {
    stats_[k] = ReadOnlyBox(range, statNames[k], 110);
    rangeLayout->addWidget(new QLabel(statLabels[k], range), k + 1, 0);
    rangeLayout->addWidget(stats_[k], k + 1, 1);
  }
  rangeLayout->setRowStretch(6, 1);

  auto* middle = new QHBoxLayout;
  middle->addLayout(table);
  middle->addWidget(range);

  reset_ = new QPushButton("リセット", this);
  reset_->setObjectName("cmdReset");
  cancel_ = new QPushButton("キャンセル", this);
  cancel_->setObjectName("cmdCancel");
  exec_ = new QPushButton("決定", this);
  exec_->setObjectName("cmdExec");
  for (QPushButton* b : {reset_, cancel_, exec_}) b->setAutoDefault(false);
  connect(reset_, &QPushButton::clicked, this, [this] {
    rules_.Reset();
    ShowAll();
  });
  connect(cancel_, &QPushButton::clicked, this, &frmItemProperty::Close);
  connect(exec_, &QPushButton::clicked, this, &frmItemProperty::Decide);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(reset_);
  bottom->addStretch();
  bottom->addWidget(cancel_);
  bottom->addWidget(exec_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(middle);
  layout->addLayout(bottom);
  // The window takes the size of its layout's hint and cannot be resized by the user.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmItemProperty::Open(int item) {
  rules_.Open(item);
  ShowAll();
}

void frmItemProperty::OpenAgain(int item) {
  // Moving the current cell away commits an open editor through itemChanged and CellChanged, so
  // its value reaches the rules before they move to the new item.
  code_->setCurrentCell(-1, -1);  // a cell being edited is taken first
  rules_.OpenAgain(item);
  ShowAll();
}

// The QPointer turns null when the data window is destroyed, so this returns null from then on
// instead of a dangling pointer.
DataWindow* frmItemProperty::Window() { return dataWindow_ ? &dataWindow_->Rules() : nullptr; }

// Inside an MDI area the sub-window must be the one closed; closing only this widget would leave
// its empty frame behind.
QWidget* frmItemProperty::Frame() {
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  return sub ? static_cast<QWidget*>(sub) : static_cast<QWidget*>(this);
}

void frmItemProperty::Close() { Frame()->close(); }

void frmItemProperty::ShowAll() {
  filling_ = true;
  itemNo_->setText(QString::number(rules_.ItemNo()));
  // Up is enabled only below UpDownMax and down only above 1. For example, on item 1 of 10, up is
  // on and down is off.
  up_->setEnabled(rules_.UpDownEnabled() && rules_.ItemNo() < rules_.UpDownMax());
  down_->setEnabled(rules_.UpDownEnabled() && rules_.ItemNo() > 1);
  // Each text is compared before it is set, because setText would move the cursor and drop the
  // selection in a box that did not change.
  if (name_->text() != Q(rules_.Name)) name_->setText(Q(rules_.Name));
  if (comment_->text() != Q(rules_.Comment)) comment_->setText(Q(rules_.Comment));
  if (miss_->text() != Q(rules_.Missing)) miss_->setText(Q(rules_.Missing));
  if (irr_->text() != Q(rules_.NotAppl)) irr_->setText(Q(rules_.NotAppl));
  // The type list is rebuilt only when its length differs from the rules' list.
  if (type_->count() != static_cast<int>(rules_.TypeList().size())) {
    type_->clear();
    for (const std::string& t : rules_.TypeList()) type_->addItem(Q(t));
  }
  type_->setCurrentIndex(rules_.TypeIndex());
  ShowTable();
  for (int k = 0; k < 4; ++k) cate_[k]->setEnabled(rules_.ButtonEnabled(static_cast<CodeButton>(k)));
  const RangeStatistics& s = rules_.Statistics();
  const std::string* texts[5] = {&s.validN, &s.min, &s.max, &s.mean, &s.sd};
  for (int k = 0; k < 5; ++k) stats_[k]->setText(Q(*texts[k]));
  // The valid count box is always enabled. Minimum and maximum, and mean and standard deviation,
  // follow separate switches from the rules.
  stats_[1]->setEnabled(rules_.MinMaxEnabled());
  stats_[2]->setEnabled(rules_.MinMaxEnabled());
  stats_[3]->setEnabled(rules_.MeanSdEnabled());
  stats_[4]->setEnabled(rules_.MeanSdEnabled());
  filling_ = false;
}

void frmItemProperty::ShowTable() {
  // The earlier blocking state is kept and restored at the end, so a caller that had already
  // blocked signals stays blocked.
  const bool blocked = code_->blockSignals(true);
  const auto heading = rules_.Heading();
  code_->setHorizontalHeaderLabels({Q(heading[0]), Q(heading[1])});
  const int rows = rules_.TableRows();
  code_->setRowCount(rows);
  const QBrush fixed = palette().brush(QPalette::Button);
  for (int r = 1; r <= rows; ++r) {
    const CodeRow& row = rules_.Row(r);
    for (int c = 0; c < 2; ++c) {
      // Items are reused and created only for new rows; setRowCount has already dropped any rows
      // past the end.
      QTableWidgetItem* item = code_->item(r - 1, c);
      if (!item) {
        item = new QTableWidgetItem;
        code_->setItem(r - 1, c, item);
      }
      const QString text = Q(c == 0 ? row.code : row.label);
      if (item->text() != text) item->setText(text);
      const bool editable = rules_.CellEditable(r, c);
      item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                              : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      item->setBackground(editable ? QBrush() : fixed);
      const bool right = c == 0 && rules_.CodeRightAligned();
      item->setTextAlignment(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
    }
  }
  // The rules' 1-based row is clamped into the table and turned 0-based. std::max keeps the upper
  // bound at least 1, so an empty table does not give clamp a bound below its lower one. For
  // example, row 7 in a 5-row table becomes widget row 4. The current column is kept but is at
  // least 1, so a table with no current cell starts in the second column.
  const int current = std::clamp(rules_.CodeCurRow(), 1, std::max(rows, 1)) - 1;
  if (rows > 0 && code_->currentRow() != current) code_->setCurrentCell(current, std::max(code_->currentColumn(), 1));
  code_->blockSignals(blocked);
}

// Passes the current row and the other end of the selection, both 1-based. If widget rows 2 to 5
// are selected with row 2 current, it passes 3 and 6; with row 5 current, it passes 6 and 3. With
// no current row, row is 0. Only the first range is read, because the selection mode allows one
// contiguous range.
void frmItemProperty::TakeCurrentRow() {
  if (filling_) return;
  const int row = code_->currentRow() + 1;
  int rowSel = row;
  const auto ranges = code_->selectedRanges();
  if (!ranges.isEmpty()) {
    const QTableWidgetSelectionRange& r = ranges.first();
    rowSel = r.topRow() + 1 == row ? r.bottomRow() + 1 : r.topRow() + 1;
  }
  rules_.SetCurrentRow(row, rowSel);
}

void frmItemProperty::CellChanged(QTableWidgetItem* item) {
  if (filling_ || !item) return;
  // The row is 1-based and the column 0-based. The whole window is then refilled from what the
  // rules hold after the edit.
  rules_.CellEdited(item->row() + 1, item->column(), S(item->text()));
  ShowAll();
}

// The on-screen selection is handed over first, so the button acts on what the user selected.
void frmItemProperty::Run(void (ItemPropertyDialog::*button)()) {
  TakeCurrentRow();
  (rules_.*button)();
  ShowAll();
  // The current row where the rules put it, selected alone.
  const int row = rules_.CodeCurRow() - 1;
  if (row >= 0 && row < code_->rowCount()) {
    // ShowTable moved the current cell with signals blocked, so this selects the rules' row alone.
    // Signals are live here, and filling_ keeps the resulting selection change from being sent
    // back to the rules.
    filling_ = true;
    code_->setCurrentCell(row, std::max(code_->currentColumn(), 0), QItemSelectionModel::ClearAndSelect |
                                                                      QItemSelectionModel::Rows);
    filling_ = false;
  }
}

void frmItemProperty::Decide() {
  // When the rules refuse, the window stays open and is refilled to show what they now hold.
  if (rules_.Decide()) {
    Close();
    return;
  }
  ShowAll();
}

void frmItemProperty::Step(int by) {
  // ShowAll disables the buttons at either end, so a click moves by one within the range the rules
  // allow.
  rules_.MoveTo(rules_.ItemNo() + by);
  ShowAll();
}

void frmItemProperty::keyPressEvent(QKeyEvent* event) {
  // Escape closes the window the same way as the cancel button; other keys go to QWidget.
  if (event->key() == Qt::Key_Escape) {
    Close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace talo
