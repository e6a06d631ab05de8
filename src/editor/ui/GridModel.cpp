/*
 * Presents the document's CellStore to Qt as a table whose model indexes sit one row and one
 * column in from the store, so store row 0 and column 0 serve as the headers. The row and column
 * counts are cached in rows_ and cols_ and change only through Reset, FitRows and the
 * AboutToChange/Changed pair. Each document change must be reported twice: AboutToChange before
 * the store changes, which opens Qt's begin call, and Changed after it, which adjusts the counts
 * and closes the matching end call. pendingRemoved_ carries a record removal's row count from the
 * first call to the second. Cell backgrounds come from GridViewState rather than from the store.
 */
#include "editor/ui/GridModel.h"

#include <QColor>

#include <algorithm>

namespace talo {

namespace {
// Passes the length explicitly, so a string_view that is not null-terminated converts correctly.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

GridModel::GridModel(const CellStore& grid, const GridViewState& view, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), view_(view) {
  // The store's row count includes heading row 0: a store of 5 rows gives 4 model rows, and 0 or 1
  // rows give an empty model.
  rows_ = std::max(0, grid_.Rows() - 1);
  cols_ = std::max(0, grid_.Cols() - 1);
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // Model (0, 0) is grid cell (1, 1).
  const int row = index.row() + 1, col = index.column() + 1;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return Q(grid_.Text(row, col));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignVCenter |
                                 (grid_.ColAlign(col) == CellAlign::Right ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::BackgroundRole: {
      const std::uint32_t rgb = view_.CellBackColor(row, col);
      // An empty variant lets the view draw its default background.
      if (rgb == GridViewState::kNoColor) return {};
      // The colour is packed as 0xRRGGBB: for 0x336699, red is 0x33, green 0x66 and blue 0x99.
      return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF));
    }
    default:
      return {};
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Horizontal section 2 reads cell (0, 3); vertical section 2 reads cell (3, 0).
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
  // Grid row 1 is model row 0; rows outside the model, or a model without columns, emit nothing.
  if (r < 0 || r >= rows_ || cols_ == 0) return;
  emit dataChanged(index(r, 0), index(r, cols_ - 1), {Qt::DisplayRole, Qt::EditRole});
  emit headerDataChanged(Qt::Vertical, r, r);
}

void GridModel::GridCellsChanged(int row1, int col1, int row2, int col2) {
  // Clamps the range into the model: rows 0 to 5 with rows_ = 3 become model rows 0 to 2, and a
  // range that ends up empty is dropped.
  const int r1 = std::max(row1 - 1, 0), r2 = std::min(row2 - 1, rows_ - 1);
  const int c1 = std::max(col1 - 1, 0), c2 = std::min(col2 - 1, cols_ - 1);
  if (r1 > r2 || c1 > c2) return;
  emit dataChanged(index(r1, c1), index(r2, c2));
}

// Adds or drops rows only at the end, so it suits changes that do not report which rows moved.
void GridModel::FitRows() {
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

void GridModel::AboutToChange(const DocChange& change) {
  using Kind = DocChange::Kind;
  const int n = change.Count();
  switch (change.kind) {
    case Kind::RecordsInserted: {
      // The position is clamped into 0..rows_; rows_ itself grows only in Changed, once the store
      // holds the new rows.
      const int at = std::clamp(change.first - 1, 0, rows_);
      beginInsertRows({}, at, at + n - 1);
      break;
    }
    case Kind::RecordsRemoved: {
      const int first = std::clamp(change.first - 1, 0, rows_), last = std::min(change.last - 1, rows_ - 1);
      if (first <= last) beginRemoveRows({}, first, last);
      // With first = 3, last = 5 and rows_ = 4, model rows 2 to 3 are begun and 2 are pending; an
      // empty range leaves 0, so Changed calls no endRemoveRows without a begin.
      pendingRemoved_ = std::max(0, last - first + 1);
      break;
    }
    case Kind::Reset:
      beginResetModel();
      break;
    default:
      break;
  }
}

void GridModel::Changed(const DocChange& change) {
  using Kind = DocChange::Kind;
  const int n = change.Count();
  switch (change.kind) {
    case Kind::Cells:
      // A col1 of 0 or less means the number column was touched too: the cells start at column 1
      // and the row headers are refreshed.
      GridCellsChanged(change.first, std::max(change.col1, 1), change.last, change.col2);
      if (change.col1 <= 0 && rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
      FitRows();
      break;
    case Kind::RecordsInserted:
      rows_ += n;
      endInsertRows();
      FitRows();
      if (rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
      break;
    case Kind::RecordsRemoved:
      if (pendingRemoved_ > 0) {
        rows_ -= pendingRemoved_;
        pendingRemoved_ = 0;
        endRemoveRows();
      }
      FitRows();
      if (rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
      break;
    case Kind::ItemsInserted:
    case Kind::ItemsRemoved: {
      // The table keeps its number of items: as many freed items leave or
      // join at the end as come in or go.
      const int cols = cols_;
      // The count is limited to the columns from first to the end: with 10 columns, change.first 8
      // and n 5, first is 7 and count is 3.
      const int first = std::clamp(change.first - 1, 0, cols), count = std::min(n, cols - first);
      if (count <= 0) break;
      if (change.kind == Kind::ItemsInserted) {
        // Dropping columns at the end before inserting at first keeps cols_ unchanged between the
        // two pairs.
        beginRemoveColumns({}, cols - count, cols - 1);
        cols_ -= count;
        endRemoveColumns();
        beginInsertColumns({}, first, first + count - 1);
        cols_ += count;
        endInsertColumns();
      } else {
        beginRemoveColumns({}, first, first + count - 1);
        cols_ -= count;
        endRemoveColumns();
        beginInsertColumns({}, cols_, cols_ + count - 1);
        cols_ += count;
        endInsertColumns();
      }
      if (cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
      break;
    }
    case Kind::ItemsRedefined: {
      const int first = std::max(change.first - 1, 0), last = std::min(change.last - 1, cols_ - 1);
      if (first <= last) emit headerDataChanged(Qt::Horizontal, first, last);
      // A new type may align the column the other way.
      if (first <= last && rows_ > 0) emit dataChanged(index(0, first), index(rows_ - 1, last), {Qt::TextAlignmentRole});
      break;
    }
    case Kind::Reset:
      // The counts are read again between beginResetModel and endResetModel.
      rows_ = std::max(0, grid_.Rows() - 1);
      cols_ = std::max(0, grid_.Cols() - 1);
      endResetModel();
      break;
    case Kind::Properties:
      break;
  }
}

}  // namespace talo
