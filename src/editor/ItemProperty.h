#pragma once
// The rules of the item property dialog frmItemProperty: the definition of
// one item shown in text boxes, a type list and the table vsfCode (the
// range table or the code table), type changes with the conversions of the
// table, the code-row buttons with the dialog's own copy buffer, the apply
// (one undoable change), and the data range check. The Qt window fills its
// controls from what this class holds and turns its events into calls.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "app/EditPath.h"
#include "app/Ui.h"

namespace talo {

class DataWindow;

inline constexpr const char* kItemPropertyTitle = "項目プロパティ";

// The three layouts of vsfCode.
enum class CodeLayout {
  Range,     // "項目"/"値": 最小値, 最大値, 区間幅
  Numbered,  // "コード"/"コード名": fixed numbers, labels
  Free,      // "コード"/"コード名": code values and labels, both editable
};

// One row of vsfCode: the texts of column 0 and column 1.
struct CodeRow {
  std::string code;
  std::string label;
  bool operator==(const CodeRow&) const = default;
};

// The five read-only boxes of the data range check.
struct RangeStatistics {
  std::string validN, min, max, mean, sd;  // 有効数, 最小値, 最大値, 平均値, 標準偏差
  bool operator==(const RangeStatistics&) const = default;
};

enum class CodeButton { Add, Del, Copy, Paste };  // 挿入, 削除, コピー, 貼付

// What the window offers the rules.
class ItemPropertyView {
 public:
  virtual ~ItemPropertyView() = default;
  // The open data grid window, whose current column follows the item; null
  // when there is none.
  virtual DataWindow* Window() { return nullptr; }
  // The rules changed what the dialog shows by themselves (the item moved
  // in the table, a range check finished): show everything again.
  virtual void Changed() {}
};

// The menu entry ItemProperty: the item to edit (the grid's current column;
// 3 in SOLK; 7 in KEMBO, where an open posture tablet is closed first), or
// 0 while there are no items.
int ItemPropertyMenu(App& app, Ui& ui);

class ItemPropertyDialog : public DocListener {
 public:
  ItemPropertyDialog(App& app, Ui& ui, ItemPropertyView& view);

  // Load event: the up-down buttons only in TALO, an empty copy buffer,
  // `item` (as the menu entry chose it) loaded.
  void Open(int item);
  // The menu entry was chosen again while the dialog is open: on to `item`
  // as the up-down buttons go (the item shown is applied first).
  void OpenAgain(int item);
  // Fills every control from the stored definition of the item.
  void LoadItemToDialog();

  // ---- what the controls show
  int ItemNo() const { return item_; }  // lblItemNo
  bool UpDownEnabled() const { return upDown_; }
  int UpDownMax() const { return app_.NMaxItem; }
  // The text boxes as the user typed them (the window writes them).
  std::string Name, Comment, Missing, NotAppl;  // txtIName, txtIComment, txtIMiss, txtIIrr
  const std::vector<std::string>& TypeList() const { return typeList_; }
  int TypeIndex() const;  // the entry of EditType in the list, -1 when absent
  int EditType() const { return editType_; }
  int EditNCode() const { return editNCode_; }
  int CodeCurRow() const { return curRow_; }
  CodeLayout Layout() const { return layout_; }
  std::array<std::string, 2> Heading() const;
  // Rows of vsfCode below the heading (code rows and the empty entry row).
  int TableRows() const { return static_cast<int>(rows_.size()); }
  const CodeRow& Row(int row) const { return rows_[static_cast<std::size_t>(row - 1)]; }
  bool CellEditable(int row, int col) const;
  bool CodeRightAligned() const { return layout_ == CodeLayout::Numbered; }
  const std::vector<CodeRow>& CodeClip() const { return clip_; }
  const RangeStatistics& Statistics() const { return stats_; }
  bool MinMaxEnabled() const;   // "最小値"/"最大値"
  bool MeanSdEnabled() const;   // "平均値"/"標準偏差"
  bool ButtonEnabled(CodeButton button) const;

  // ---- events
  // A click in the type list (entry `index`).
  void ChooseType(int index);
  // A cell of vsfCode was edited to `text`.
  void CellEdited(int row, int col, const std::string& text);
  // The table's current row and the far end of its selection.
  void SetCurrentRow(int row, int rowSel);
  void CodeAdd();
  void CodeDel();
  void CodeCopy();
  void CodePaste();
  // ApplyItemProperty: false (after the message) on a blank free code.
  bool Apply();
  // "決定": applies; true when the dialog closes (KEMBO and SOLK).
  bool Decide();
  // "リセット".
  void Reset() { LoadItemToDialog(); }
  // The up-down buttons ask for item `number`: the item is applied first;
  // when that fails the dialog stays on its item.
  void MoveTo(int number);
  // "データ範囲確認".
  void CheckDataRange();

  // DocListener: the dialog keeps to its item when items are inserted or
  // removed before it; an item removed under it loads what took its place.
  void DocumentChanged(const DocChange& change) override;

 private:
  bool IsTalo() const { return !app_.IsKembo() && !app_.IsSolk(); }
  const ItemDef& Stored() const { return app_.Doc.ItemTable[static_cast<std::size_t>(item_)]; }
  void BuildTable(int type, const ItemDef* def);
  void FitEntryRow();
  void Renumber(int from);
  void ClearStatistics() { stats_ = {}; }
  void SelectGridColumn();
  bool AllowedItem(int item) const { return item >= 1 && item <= app_.NMaxItem; }
  void Go(int number);

  App& app_;
  Ui& ui_;
  ItemPropertyView& view_;
  int item_ = 1;
  bool upDown_ = true;
  std::vector<std::string> typeList_;
  int editType_ = ItemType::Text;
  int editNCode_ = 0;
  int curRow_ = 1, rowSel_ = 1;
  CodeLayout layout_ = CodeLayout::Range;
  std::vector<CodeRow> rows_;
  std::vector<CodeRow> clip_;
  RangeStatistics stats_;
  // The stored definition the boxes were filled from, and whether the
  // dialog's own apply is under way: an undo or redo that changes the item
  // shown fills the boxes again, so that 決定 cannot store the old
  // definition over it.
  ItemDef shown_;
  bool applying_ = false;
  ScopedDocListener listening_{app_, *this};
};

}  // namespace talo
