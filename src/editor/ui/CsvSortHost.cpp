#include "editor/ui/CsvSortHost.h"

#include <QItemSelectionModel>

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
  frmDataEdit* window = DataEditWindow(main);
  if (!window || !window->Commit()) return;
  App& app = main.App();
  app.View.SetSelection(app.View.RowSel(), SelectedFarColumn(*window->vsfMain(), app.View.Col()));
  SortRecords(app, main.Ui(), direction, window);  // the grid follows the change notice
}

}  // namespace

void AttachCsvAndSort(mdiMain& main) {
  main.SetCommand("CsvFileLoad", [&main] {
    if (frmDataEdit* w = DataEditWindow(main); w && !w->Commit()) w->vsfMain()->CancelEditor();
    CsvFileLoad(main.App(), main.Ui());
  });
  main.SetCommand("CsvFileSave", [&main] {
    frmDataEdit* w = DataEditWindow(main);
    if (w && !w->Commit()) w->vsfMain()->CancelEditor();
    CsvFileSave(main.App(), main.Ui());
    // The export gives the grid back its headings and fitted widths.
    if (w) w->RefreshGrid();
  });
  main.SetCommand("USortRec", [&main] { Sort(main, SortDirection::Ascending); });
  main.SetCommand("DSortRec", [&main] { Sort(main, SortDirection::Descending); });
}

}  // namespace talo
