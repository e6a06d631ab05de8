#pragma once
// The Qt model of the record grid: reads the cells of App::Grid directly
// (no per-cell objects). Model row r, column c is grid cell (r + 1, c + 1);
// the heading row 0 and the record-number column 0 are the headers.
#include <QAbstractTableModel>

#include "platform/CellStore.h"

namespace talo {

class GridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit GridModel(CellStore& grid, QObject* parent = nullptr);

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
  // Rows were added at or removed from the end.
  void GridRowCountChanged();

 private:
  CellStore& grid_;
  int rows_ = 0, cols_ = 0;
};

}  // namespace talo
