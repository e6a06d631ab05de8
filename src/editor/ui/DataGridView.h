#pragma once
// vsfMain: the record grid as a QTableView. Cell edits go through the
// window's rules: an editor is committed only when its text passes the
// validation, otherwise it stays open with the text as typed. Keys as grid
// users expect: F2 or typing edits, Enter commits and moves down, Tab moves
// right, Esc cancels, Ctrl+Home/End jump to the first and last record,
// Delete clears the selected cells.
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <string>

namespace talo {

class DataGridView;

class CellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit CellDelegate(DataGridView* view);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  DataGridView* view_;
};

class DataGridView : public QTableView {
  Q_OBJECT

 public:
  explicit DataGridView(QWidget* parent = nullptr);

  // Hooks into the window's rules (grid rows and columns from 1).
  std::function<bool(int row, int col, std::string& text)> commitCell;  // false: rejected
  std::function<void(int row, int col)> currentCellChanged;
  std::function<bool()> editStarting;           // returns the input-method state to restore
  std::function<void(bool imeOpen)> editorInput;  // the state the user has set
  std::function<void(int col, int twips)> columnResized;
  std::function<int()> lastRecord;  // NEntRec, for Ctrl+End
  std::function<void()> deletePressed;  // Delete outside the cell editor
  // The cell the rules made current (they may move a click or a key on).
  std::function<std::pair<int, int>()> rulesCell;

  // The open cell editor, or null.
  QLineEdit* Editor() const { return editor_; }
  // Commits the open editor; false when the value was rejected (the editor
  // stays open). True when no editor was open.
  bool CommitEditor();
  // Closes the open editor without committing.
  void CancelEditor();
  // Moves the current cell (grid row and column from 1) from code.
  void SetCurrentCell(int row, int col);
  // True while the view itself sets column widths (not a user resize).
  bool settingWidths = false;

 protected:
  friend class CellDelegate;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Puts the view's current cell and selection where the rules left them.
  void SyncToRules();
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void commitData(QWidget*) override {}  // commits go through CommitEditor only

  void EditorCreated(QLineEdit* editor, const QModelIndex& index);
  // A navigation key in the editor or the grid: commit, then move.
  void CommitAndMove(int key, Qt::KeyboardModifiers modifiers);
  void MoveBy(int key, Qt::KeyboardModifiers modifiers);

 private:
  QPointer<QLineEdit> editor_;
  QPersistentModelIndex editIndex_;
  bool imeStartState_ = false;
  bool startedByTyping_ = false;
  bool settingCurrent_ = false;
  bool mouseSelecting_ = false;  // the left button is down in the cells
};

}  // namespace talo
