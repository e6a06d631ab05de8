#pragma once
// What the data window shows of the document beyond its data: the current
// cell and the far corner of the selection, the background colours of the
// search area and the sort mode last used per column. Follows the
// document's changes so that colours stay on their cells.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "data/DocChange.h"
#include "platform/CellStore.h"

namespace talo {

class GridViewState {
 public:
  int Row() const { return row_; }
  int Col() const { return col_; }
  int RowSel() const { return rowSel_; }
  int ColSel() const { return colSel_; }
  void SetCurrent(int row, int col) { row_ = row; col_ = col; rowSel_ = row; colSel_ = col; }
  void SetSelection(int rowSel, int colSel) { rowSel_ = rowSel; colSel_ = colSel; }

  // Per-cell background colour (0xRRGGBB); kNoColor when none is set.
  static constexpr std::uint32_t kNoColor = 0xFFFFFFFFu;
  std::uint32_t CellBackColor(int row, int col) const;
  void SetCellBackColor(int row, int col, std::uint32_t rgb);
  void ClearColors() { colors_.clear(); }

  SortMode ColSort(int col) const;
  void SetColSort(int col, SortMode mode);

  // Records or items inserted or removed move the colours with their cells.
  void Follow(const DocChange& change, int lastItem);
  // A new document: nothing of the old view stays but the current cell (1, 1).
  void Reset();

 private:
  static std::uint64_t Key(int row, int col) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) | static_cast<std::uint32_t>(col);
  }
  int row_ = 0, col_ = 0, rowSel_ = 0, colSel_ = 0;
  std::unordered_map<std::uint64_t, std::uint32_t> colors_;
  std::vector<SortMode> sort_;
};

}  // namespace talo
