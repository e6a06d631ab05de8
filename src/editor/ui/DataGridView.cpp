/*
 * Shows the data grid as a table view whose one-line cell editor is opened, committed and
 * cancelled by the view itself. The owner, through callback members, decides whether a value is
 * accepted and where the current cell is. The delegate's event filter passes the commit-and-move
 * keys and Escape to the view, and it reports whether typed text came from an input method.
 * Callbacks use 1-based rows and columns, while the model uses 0-based ones. After keys, clicks
 * and moves, the view reads the owner's current cell back and selects it, so the owner's position
 * wins when the two differ. At most one editor is open at a time: editor_ marks it and is cleared
 * before the editor closes.
 */
#include "editor/ui/DataGridView.h"

#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace talo {

// ---- the cell editor ------------------------------------------------------

CellDelegate::CellDelegate(DataGridView* view) : QStyledItemDelegate(view), view_(view) {}

// Each editor gets the cell's alignment and the delegate as its event filter. It is then reported
// to the view, which records it as the open editor and marks whether typing started it.
QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
  auto* editor = new QLineEdit(parent);
  editor->setFrame(false);
  editor->setAlignment(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>());
  editor->installEventFilter(const_cast<CellDelegate*>(this));
  view_->EditorCreated(editor, index);
  return editor;
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    // The flag is a dynamic property on the editor, so the cell text is loaded only on the first
    // call; a later call after a model update would otherwise overwrite what the user typed.
    if (line->property("taloFilled").toBool()) return;  // once, not on every model update
    line->setProperty("taloFilled", true);
    // Typing replaces the cell's text; F2 and a double click edit it.
    line->setText(line->property("taloTyping").toBool() ? QString() : index.data(Qt::EditRole).toString());
  }
}

bool CellDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* editor = qobject_cast<QLineEdit*>(object);
  if (!editor) return QStyledItemDelegate::eventFilter(object, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
          // The filter eats these keys so the line edit never sees them; the view commits first
          // and moves only when the value is accepted.
          view_->CommitAndMove(key->key(), key->modifiers());
          return true;
        case Qt::Key_Escape:
          view_->CancelEditor();
          return true;
        default:
          // A key that reached the editor directly: the input method is off.
          if (!key->text().isEmpty() && key->text().at(0).isPrint() && view_->editorInput) view_->editorInput(false);
          return false;
      }
    }
    case QEvent::InputMethod: {
      // Text composed by the input method: it is on.
      auto* im = static_cast<QInputMethodEvent*>(event);
      if ((!im->preeditString().isEmpty() || !im->commitString().isEmpty()) && view_->editorInput)
        view_->editorInput(true);
      return false;
    }
    case QEvent::FocusOut:
      // Focus leaving the editor neither commits nor drops the entry.
      return false;
    default:
      return false;
  }
}

// ---- the grid -------------------------------------------------------------

DataGridView::DataGridView(QWidget* parent) : QTableView(parent) {
  setItemDelegate(new CellDelegate(this));
  // AnyKeyPressed lets the first typed character open the editor, while EditKeyPressed (F2) and a
  // double click open it on the cell's existing text.
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::DoubleClicked);
  // One rectangle from the current cell: the block the copy, delete and
  // hide commands act on.
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setTabKeyNavigation(true);  // Tab moves between cells, not out of the grid
  setFrameShape(QFrame::NoFrame);
  setWordWrap(false);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // A click on a heading selects the whole item or record for the editing
  // commands.
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(true);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setSectionsClickable(true);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int newSize) {
    // Widths reach the owner at 15 units per pixel, so a 100-pixel column gives 1500. Resizes made
    // while settingWidths is true are not reported, so widths the program sets do not echo back.
    if (!settingWidths && columnResized) columnResized(section + 1, newSize * 15);
  });
}

void DataGridView::EditorCreated(QLineEdit* editor, const QModelIndex& index) {
  editor_ = editor;
  editIndex_ = index;
  // The typing flag travels on the editor as a property because setEditorData has only the editor
  // and the index to go on.
  editor->setProperty("taloTyping", startedByTyping_);
  // Qt offers no call that switches a Linux input method on or off; the
  // hint tells input methods that honour it whether Latin input is wanted.
  editor->setInputMethodHints(imeStartState_ ? Qt::ImhNone : Qt::ImhPreferLatin);
}

bool DataGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // edit(index) without a trigger passes AllEditTriggers; such calls, and NoEditTriggers, skip the
  // guards below.
  if (trigger == QAbstractItemView::AllEditTriggers || trigger == QAbstractItemView::NoEditTriggers)
    return QTableView::edit(index, trigger, event);
  // While an editor is open, no second one starts.
  if (editor_) return false;
  if (!(editTriggers() & trigger)) return false;
  // editStarting is asked before the editor exists, and its answer picks the input method hint
  // that EditorCreated sets.
  imeStartState_ = editStarting ? editStarting() : false;
  bool typing = trigger == QAbstractItemView::AnyKeyPressed;
  startedByTyping_ = typing;
  bool opened = QTableView::edit(index, trigger, event);
  startedByTyping_ = false;
  // After F2 or a double click, the cursor goes to the end of the text without selecting it; after
  // a typed key, Qt has already passed that key to the editor.
  if (opened && editor_ && !typing) editor_->end(false);
  return opened;
}

bool DataGridView::CommitEditor() {
  if (!editor_) return true;
  const int row = editIndex_.row() + 1, col = editIndex_.column() + 1;
  std::string text = editor_->text().toStdString();
  QLineEdit* editor = editor_;
  // commitCell receives the 1-based record and item; when it returns false, the editor stays open
  // with focus and the caller does not move.
  if (commitCell && !commitCell(row, col, text)) {
    editor->setFocus();
    return false;
  }
  // editor_ is cleared before closeEditor, so any code that runs during the close already sees no
  // open editor.
  editor_ = nullptr;
  closeEditor(editor, QAbstractItemDelegate::NoHint);
  setFocus();
  return true;
}

void DataGridView::CancelEditor() {
  if (!editor_) return;
  QLineEdit* editor = editor_;
  editor_ = nullptr;
  // RevertModelCache drops the typed text, and nothing reaches commitCell.
  closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
  setFocus();
}

void DataGridView::SetCurrentCell(int row, int col) {
  QModelIndex index = model()->index(row - 1, col - 1);
  if (!index.isValid()) return;
  // A drag with the mouse has moved here already, inside the block it is
  // selecting: keep that block.
  if (mouseSelecting_ && index == currentIndex() && selectionModel()->isSelected(index)) {
    scrollTo(index);
    return;
  }
  // settingCurrent_ keeps currentChanged from calling currentCellChanged, so a move the owner
  // asked for is not reported back to it.
  settingCurrent_ = true;
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  settingCurrent_ = false;
  scrollTo(index);
}

void DataGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (settingCurrent_ || !current.isValid()) return;
  if (currentCellChanged) currentCellChanged(current.row() + 1, current.column() + 1);
}

void DataGridView::CommitAndMove(int key, Qt::KeyboardModifiers modifiers) {
  if (!CommitEditor()) return;
  MoveBy(key, modifiers);
}

void DataGridView::MoveBy(int key, Qt::KeyboardModifiers modifiers) {
  QModelIndex cur = currentIndex();
  if (!cur.isValid()) return;
  CursorAction action;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down: action = MoveDown; break;
    case Qt::Key_Up: action = MoveUp; break;
    case Qt::Key_Tab: action = MoveNext; break;
    case Qt::Key_Backtab: action = MovePrevious; break;
    case Qt::Key_PageUp: action = MovePageUp; break;
    case Qt::Key_PageDown: action = MovePageDown; break;
    default: return;
  }
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
    // Along the row only, over hidden columns.
    int step = key == Qt::Key_Tab ? 1 : -1;
    // For example, starting from column 2 with columns 3 and 4 hidden, Tab lands on column 5; from
    // the last visible column, the cell stays put.
    int c = cur.column() + step;
    while (c >= 0 && c < model()->columnCount() && isColumnHidden(c)) c += step;
    if (c < 0 || c >= model()->columnCount()) return;
    setCurrentIndex(model()->index(cur.row(), c));
    SyncToRules();
    return;
  }
  // The other keys use Qt's own cursor movement, and SyncToRules then lets the owner's position
  // override it.
  QModelIndex next = moveCursor(action, modifiers);
  if (next.isValid()) setCurrentIndex(next);
  SyncToRules();
}

void DataGridView::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      MoveBy(event->key(), event->modifiers());
      return;
    case Qt::Key_Delete:
      if (event->modifiers() == Qt::NoModifier && deletePressed) {
        deletePressed();
        return;
      }
      break;
    case Qt::Key_Home:
    case Qt::Key_End:
      if (ctrl) {
        // Ctrl+End goes to the last record the owner reports, not the last model row: lastRecord
        // 120 gives model row 119, and without the callback it goes to row 0.
        int row = event->key() == Qt::Key_Home ? 0 : std::max(0, (lastRecord ? lastRecord() : 1) - 1);
        int col = currentIndex().isValid() ? currentIndex().column() : 0;
        // The column goes to the last or first visible column, stepping over hidden ones.
        if (event->key() == Qt::Key_End) {
          col = model()->columnCount() - 1;
          while (col > 0 && isColumnHidden(col)) --col;
        } else {
          col = 0;
          while (col + 1 < model()->columnCount() && isColumnHidden(col)) ++col;
        }
        setCurrentIndex(model()->index(row, col));
        SyncToRules();
        return;
      }
      break;
    default:
      break;
  }
  // Other keys get Qt's handling, and then the view realigns with the owner's cell.
  QTableView::keyPressEvent(event);
  SyncToRules();
}

void DataGridView::SyncToRules() {
  // Nothing is done while an editor is open, so the current cell never moves out from under the
  // editor.
  if (!rulesCell || editor_) return;
  auto [row, col] = rulesCell();
  QModelIndex index = model()->index(row - 1, col - 1);
  if (!index.isValid()) return;
  // The view reselects only when the owner's cell differs or is unselected, which leaves a
  // multi-cell block around the current cell intact.
  if (currentIndex() != index || !selectionModel()->isSelected(index)) SetCurrentCell(row, col);
}

void DataGridView::mouseReleaseEvent(QMouseEvent* event) {
  // mouseSelecting_ holds only while the left button is down, so SetCurrentCell keeps a dragged
  // block only during the drag.
  mouseSelecting_ = false;
  QTableView::mouseReleaseEvent(event);
  SyncToRules();
}

void DataGridView::mousePressEvent(QMouseEvent* event) {
  // A click elsewhere commits the open editor first; a rejected value keeps
  // the user in the cell.
  if (editor_ && !CommitEditor()) return;
  // The flag is set before Qt handles the press, so moves made during the press already see that a
  // drag is in progress.
  mouseSelecting_ = event->button() == Qt::LeftButton;
  QTableView::mousePressEvent(event);
  SyncToRules();
}

void DataGridView::mouseDoubleClickEvent(QMouseEvent* event) {
  // The same guard as a single click applies: a refused value stops the double click from opening
  // an editor on another cell.
  if (editor_ && !CommitEditor()) return;
  QTableView::mouseDoubleClickEvent(event);
}

}  // namespace talo
