#pragma once
// The commands that change the shape of the data: insert and delete items
// (columns) and records (rows), copy and paste a block of cells, hide items
// and show them all again. Each asks its questions, then runs one
// reversible command through Execute; the selection is the rectangle
// between the data window's current cell and its selection end
// (App::View).
#include <string>
#include <string_view>

#include "app/App.h"
#include "app/Ui.h"

namespace talo {

// What the commands need of the open data grid window.
class EditCommandsView {
 public:
  virtual ~EditCommandsView() = default;
  virtual void SetCaption(std::string_view /*caption*/) {}
  virtual void ShowItemInfo() {}
  virtual void DrawPosture(std::string_view /*back*/, std::string_view /*arms*/, std::string_view /*legs*/,
                           std::string_view /*load*/) {}
  // LayoutDataWindow with mode "" or "all".
  virtual void Layout(std::string_view /*mode*/) {}
  // Cells of a row changed outside a document command (the new-record row).
  virtual void RowChanged(int /*row*/) {}
  // The current cell was set by the command; bring it into view.
  virtual void CurrentCellSet(int /*row*/, int /*col*/) {}
};

// The row after the last record holds the missing-value texts only while
// the cursor is in it; otherwise it is empty.
void TidyNewRecordRow(App& app);

// "データ入力・編集  [25レコード]", set after a command changed the records.
std::string RecordCountCaption(int nEntRec);

// The definition an item gets when deleting items frees it.
ItemDef FreedItemDef();

// Whether `count` empty item columns fit in before item `at`: an empty text,
// or the message (the last items are in use).
std::string CheckInsertItems(const App& app, int at, int count);

void InsItem(App& app, Ui& ui, EditCommandsView& view);
void DelItem(App& app, Ui& ui, EditCommandsView& view);
void InsRec(App& app, Ui& ui, EditCommandsView& view);
void DelRec(App& app, Ui& ui, EditCommandsView& view);
void CopyRec(App& app, Ui& ui);
void PasteRec(App& app, Ui& ui, EditCommandsView& view);
// The Delete key: every selected cell of the records gets what an emptied
// cell gets (EmptiedCellText), as one change; in KEMBO the action category
// of a record follows its posture cells.
void ClearCells(App& app, Ui& ui, EditCommandsView& view);
void ItemHidden(App& app, Ui& ui, EditCommandsView& view);
void AllItemDisp(App& app, Ui& ui, EditCommandsView& view);

}  // namespace talo
