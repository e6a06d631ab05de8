#pragma once
// The cells of the record grid: text by (row, column), heading row 0 and
// record-number column 0 included, with the per-column display settings
// and the current cell. Kept compact: each row holds its texts in one
// buffer with an offset table, and rows that were never written cost
// nothing, so 9999 x 513 short texts fit in well under 100 MB.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace talo {

enum class CellAlign : std::uint8_t { Left, Right };
enum class SortMode : std::uint8_t { None, NumericAscending, NumericDescending, TextAscending, TextDescending };

class CellStore {
 public:
  CellStore() = default;

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  // Changing a count keeps the cells that remain inside the grid.
  void SetRows(int rows);
  void SetCols(int cols);
  int FixedRows() const { return fixedRows_; }
  int FixedCols() const { return fixedCols_; }
  void SetFixedRows(int n) { fixedRows_ = n; }
  void SetFixedCols(int n) { fixedCols_ = n; }

  // Text of a cell; empty outside the grid.
  std::string_view Text(int row, int col) const;
  std::string TextCopy(int row, int col) const { return std::string(Text(row, col)); }
  // Ignored outside the grid.
  void SetText(int row, int col, std::string_view text);
  // Replaces a whole row's texts from column 0 on (faster than cell by cell).
  void SetRowTexts(int row, const std::vector<std::string>& texts);
  // True when the row has no text in columns [fromCol, toCol].
  bool RowBlank(int row, int fromCol, int toCol, bool trimBlanks = true) const;

  // Empties every cell and cell colour; counts and column settings stay.
  void ClearCells();
  void InsertRow(int at);
  void RemoveRow(int row);
  void MoveColumn(int from, int to);

  // Column settings.
  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  CellAlign ColAlign(int col) const;
  void SetColAlign(int col, CellAlign align);
  bool ColHidden(int col) const;
  void SetColHidden(int col, bool hidden);
  SortMode ColSort(int col) const;
  void SetColSort(int col, SortMode mode);

  // Per-cell background colour (0xRRGGBB); kNoColor when none is set.
  static constexpr std::uint32_t kNoColor = 0xFFFFFFFFu;
  std::uint32_t CellBackColor(int row, int col) const;
  void SetCellBackColor(int row, int col, std::uint32_t rgb);

  // Current cell and far corner of the selection.
  int Row() const { return row_; }
  int Col() const { return col_; }
  int RowSel() const { return rowSel_; }
  int ColSel() const { return colSel_; }
  void SetCurrent(int row, int col) { row_ = row; col_ = col; rowSel_ = row; colSel_ = col; }
  void SetSelection(int rowSel, int colSel) { rowSel_ = rowSel; colSel_ = colSel; }

  // Sorts rows FixedRows()..Rows()-1 by the given key columns, each with its
  // own ColSort mode. Stable; texts compare by their CP932 code; numeric
  // modes put texts that are no numbers after all numbers.
  void SortRows(const std::vector<int>& keyCols);
  // The same for rows firstRow..lastRow only.
  void SortRows(const std::vector<int>& keyCols, int firstRow, int lastRow);

  // Bytes held by cell texts and offset tables (for benchmarks).
  std::size_t MemoryBytes() const;

 private:
  struct RowData {
    std::vector<std::uint32_t> ends;  // end offset of each written cell
    std::string data;                 // cell texts back to back
    int Count() const { return static_cast<int>(ends.size()); }
    std::string_view Cell(int c) const {
      if (c >= Count()) return {};
      std::uint32_t b = c == 0 ? 0 : ends[static_cast<std::size_t>(c) - 1];
      return std::string_view(data).substr(b, ends[static_cast<std::size_t>(c)] - b);
    }
    void Set(int c, std::string_view text);
    void Truncate(int cols);
  };
  struct ColumnData {
    int width = 800;
    CellAlign align = CellAlign::Left;
    bool hidden = false;
    SortMode sort = SortMode::None;
  };

  bool Inside(int row, int col) const { return row >= 0 && col >= 0 && row < rows_ && col < cols_; }
  static std::uint64_t Key(int row, int col) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) | static_cast<std::uint32_t>(col);
  }

  int rows_ = 0, cols_ = 0;
  int fixedRows_ = 1, fixedCols_ = 1;
  int row_ = 0, col_ = 0, rowSel_ = 0, colSel_ = 0;
  std::vector<RowData> data_;
  std::vector<ColumnData> columns_;
  std::unordered_map<std::uint64_t, std::uint32_t> colors_;
};

}  // namespace talo
