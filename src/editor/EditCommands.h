#pragma once
// The commands that change the shape of the data: insert and delete items
// (columns) and records (rows), copy and paste a block of cells, hide items
// and show them all again. They act on App::Grid and the item table; the
// selection is the rectangle between the grid's current cell and its
// selection end (CellStore::RowSel/ColSel).
#include <string>
#include <string_view>

#include "app/App.h"
#include "app/Ui.h"

namespace talo {

// What the commands need of the open data grid window.
class EditCommandsView {
 public:
  virtual ~EditCommandsView() = default;
  // Rows or columns were inserted, removed or moved, or many cells changed:
  // show the whole grid again (cells, headings, widths, hidden columns and
  // the current cell).
  virtual void GridChanged() {}
  virtual void SetCaption(std::string_view /*caption*/) {}
  virtual void ShowItemInfo() {}
  virtual void DrawPosture(std::string_view /*back*/, std::string_view /*arms*/, std::string_view /*legs*/,
                           std::string_view /*load*/) {}
  // LayoutDataWindow with mode "" or "all".
  virtual void Layout(std::string_view /*mode*/) {}
};

// "データ入力・編集  [25レコード]", set after a command changed the records.
std::string RecordCountCaption(int nEntRec);

// The definition an item gets when deleting items frees it.
ItemDef FreedItemDef();

// Inserts `count` empty item columns before CurItem. Returns an empty text on
// success, otherwise the message (the last items are in use) and nothing
// changed.
std::string InsertItems(App& app, int count);

void InsItem(App& app, Ui& ui, EditCommandsView& view);
void DelItem(App& app, Ui& ui, EditCommandsView& view);
void InsRec(App& app, Ui& ui, EditCommandsView& view);
void DelRec(App& app, Ui& ui, EditCommandsView& view);
void CopyRec(App& app, Ui& ui);
void PasteRec(App& app, Ui& ui, EditCommandsView& view);
void ItemHidden(App& app, Ui& ui, EditCommandsView& view);
void AllItemDisp(App& app, Ui& ui, EditCommandsView& view);

}  // namespace talo
