#pragma once
// The Qt model of the record grid: reads the document's cells directly
// (no per-cell objects). Model row r, column c is grid cell (r + 1, c + 1);
// the heading row 0 and the record-number column 0 are the headers.
#include <QAbstractTableModel>

#include "data/DocChange.h"
#include "editor/GridViewState.h"
#include "platform/CellStore.h"

namespace talo {

class GridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  GridModel(const CellStore& grid, const GridViewState& view, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The grid was changed wholesale (load).
  void Reset();
  // Cells of grid row `row` changed, its number cell included.
  void GridRowChanged(int row);
  // Texts or colours of the cells (row1..row2, col1..col2) changed.
  void GridCellsChanged(int row1, int col1, int row2, int col2);
  // A change of the document, before and after it is made: the matching
  // model signals (rows and columns inserted or removed, cells changed).
  void AboutToChange(const DocChange& change);
  void Changed(const DocChange& change);

 private:
  // Rows added or removed at the end until the model has the grid's rows.
  void FitRows();

  const CellStore& grid_;
  const GridViewState& view_;
  int rows_ = 0, cols_ = 0;
  int pendingRemoved_ = 0;
};

}  // namespace talo
