#include "editor/ui/CsvSortHost.h"

#include <QItemSelectionModel>

#include "app/ui/WindowHost.h"
#include "app/ui/mdiMain.h"
#include "data/CsvCommands.h"
#include "editor/Sort.h"
#include "editor/ui/DataEditHost.h"
#include "editor/ui/frmDataEdit.h"

namespace talo {

namespace {

// The far column of the grid view's selection block that holds the current
// cell, as a grid column (the view leaves out the number column).
int SelectedFarColumn(DataGridView& view, int currentCol) {
  const QModelIndex current = view.currentIndex();
  if (!current.isValid() || !view.selectionModel()) return currentCol;
  for (const QItemSelectionRange& range : view.selectionModel()->selection()) {
    if (!range.contains(current)) continue;
    const int far = range.left() == current.column() ? range.right() : range.left();
    return far + 1;
  }
  return currentCol;
}

void Sort(mdiMain& main, SortDirection direction) {
  frmDataEdit* window = main.DataWindow();
  if (!window || !window->Commit()) return;
  App& app = main.App();
  app.View.SetSelection(app.View.RowSel(), SelectedFarColumn(*window->vsfMain(), app.View.Col()));
  SortRecords(app, main.Ui(), direction, window);  // the grid follows the change notice
}

class CsvSortHost : public WindowHost {
 public:
  explicit CsvSortHost(mdiMain& main) : WindowHost(main, "CsvSortHost") {
    Command(MenuId::CsvFileLoad, [&main] {
      if (frmDataEdit* w = main.DataWindow(); w && !w->Commit()) w->vsfMain()->CancelEditor();
      CsvFileLoad(main.App(), main.Ui());
    });
    Command(MenuId::CsvFileSave, [&main] {
      frmDataEdit* w = main.DataWindow();
      if (w && !w->Commit()) w->vsfMain()->CancelEditor();
      CsvFileSave(main.App(), main.Ui());
      // The export gives the grid back its headings and fitted widths.
      if (w) w->RefreshGrid();
    });
    Command(MenuId::USortRec, [&main] { Sort(main, SortDirection::Ascending); });
    Command(MenuId::DSortRec, [&main] { Sort(main, SortDirection::Descending); });
  }
};

}  // namespace

void AttachCsvAndSort(mdiMain& main) { new CsvSortHost(main); }

}  // namespace talo
