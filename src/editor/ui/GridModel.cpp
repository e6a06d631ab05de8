#include "editor/ui/GridModel.h"

#include <QColor>

namespace talo {

namespace {
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

GridModel::GridModel(CellStore& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {
  rows_ = std::max(0, grid_.Rows() - 1);
  cols_ = std::max(0, grid_.Cols() - 1);
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row() + 1, col = index.column() + 1;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return Q(grid_.Text(row, col));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignVCenter |
                                 (grid_.ColAlign(col) == CellAlign::Right ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::BackgroundRole: {
      const std::uint32_t rgb = grid_.CellBackColor(row, col);
      if (rgb == CellStore::kNoColor) return {};
      return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF));
    }
    default:
      return {};
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::DisplayRole)
    return orientation == Qt::Horizontal ? Q(grid_.Text(0, section + 1)) : Q(grid_.Text(section + 1, 0));
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(orientation == Qt::Horizontal ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
  return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void GridModel::Reset() {
  beginResetModel();
  rows_ = std::max(0, grid_.Rows() - 1);
  cols_ = std::max(0, grid_.Cols() - 1);
  endResetModel();
}

void GridModel::GridRowChanged(int row) {
  const int r = row - 1;
  if (r < 0 || r >= rows_ || cols_ == 0) return;
  emit dataChanged(index(r, 0), index(r, cols_ - 1), {Qt::DisplayRole, Qt::EditRole});
  emit headerDataChanged(Qt::Vertical, r, r);
}

void GridModel::GridCellsChanged(int row1, int col1, int row2, int col2) {
  const int r1 = std::max(row1 - 1, 0), r2 = std::min(row2 - 1, rows_ - 1);
  const int c1 = std::max(col1 - 1, 0), c2 = std::min(col2 - 1, cols_ - 1);
  if (r1 > r2 || c1 > c2) return;
  emit dataChanged(index(r1, c1), index(r2, c2));
}

void GridModel::GridRowCountChanged() {
  const int rows = std::max(0, grid_.Rows() - 1);
  if (rows > rows_) {
    beginInsertRows({}, rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
  } else if (rows < rows_) {
    beginRemoveRows({}, rows, rows_ - 1);
    rows_ = rows;
    endRemoveRows();
  }
}

}  // namespace talo
