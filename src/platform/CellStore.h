#pragma once
// The cells of the record grid: text by (row, column), heading row 0 and
// record-number column 0 included, with the per-column display settings.
// Kept compact: each row holds its texts in one buffer with an offset
// table, and rows that were never written cost nothing, so 9999 x 513
// short texts fit in well under 100 MB.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talo {

enum class CellAlign : std::uint8_t { Left, Right };
enum class SortMode : std::uint8_t { None, NumericAscending, NumericDescending, TextAscending, TextDescending };

class CellStore {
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
    void Assign(const std::vector<std::string_view>& texts);
    // Appends cells [a, b) of `src` so that cell a lands at index `at`
    // (at >= Count(); the cells between stay empty), and a single text.
    void AppendCells(int at, const RowData& src, int a, int b);
    void AppendText(int at, std::string_view text);
    // Drops the entries of trailing empty cells.
    void TrimEnd();
    bool operator==(const RowData& o) const;
  };
  struct ColumnData {
    int width = 800;
    CellAlign align = CellAlign::Left;
    bool hidden = false;
    bool operator==(const ColumnData&) const = default;
  };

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
  std::string_view Text(int row, int col) const {
    if (!Inside(row, col) || row >= static_cast<int>(data_.size())) return {};
    return data_[static_cast<std::size_t>(row)].Cell(col);
  }
  std::string TextCopy(int row, int col) const { return std::string(Text(row, col)); }
  // A row's cells as they are stored, for a pass over many cells: Cell(c)
  // is Text(row, c). Valid until the row changes.
  class RowView {
   public:
    std::string_view Cell(int c) const {
      if (c < 0 || c >= count_) return {};
      const std::uint32_t b = c == 0 ? 0 : ends_[c - 1];
      return texts_.substr(b, ends_[c] - b);
    }

   private:
    friend class CellStore;
    std::string_view texts_;
    const std::uint32_t* ends_ = nullptr;
    int count_ = 0;
  };
  RowView Row(int row) const {
    RowView v;
    if (row < 0 || row >= rows_ || row >= static_cast<int>(data_.size())) return v;
    const RowData& d = data_[static_cast<std::size_t>(row)];
    v.texts_ = d.data;
    v.ends_ = d.ends.data();
    v.count_ = std::min(d.Count(), cols_);
    return v;
  }
  // Ignored outside the grid.
  void SetText(int row, int col, std::string_view text);
  // Replaces a whole row's texts from column 0 on (faster than cell by cell).
  void SetRowTexts(int row, const std::vector<std::string>& texts);
  // The same from the texts back to back in `texts` and the end offset of
  // each in `ends`, as a row is stored: the readers build rows this way
  // without a string per cell.
  void SetRowCells(int row, std::string_view texts, const std::vector<std::uint32_t>& ends);
  // True when the row has no text in columns [fromCol, toCol].
  bool RowBlank(int row, int fromCol, int toCol, bool trimBlanks = true) const;

  // Empties every cell; counts and column settings stay.
  void ClearCells();
  void InsertRow(int at);
  void RemoveRow(int row);
  void MoveColumn(int from, int to);
  // Columns [first, last) turn like std::rotate: column `middle` becomes
  // column `first`. One pass over the rows, whatever the number of columns.
  void RotateColumns(int first, int middle, int last);

  // Whole rows taken out of the grid and put back as they are stored.
  class RowBlock {
   public:
    int Count() const { return static_cast<int>(rows_.size()); }
    std::size_t Bytes() const;

   private:
    friend class CellStore;
    std::vector<RowData> rows_;
  };
  // Takes rows first..first+count-1 out; the rows after them move up.
  RowBlock TakeRows(int first, int count);
  // Puts the rows in before row `at`; the rows from `at` on move down.
  void PutRows(int at, RowBlock block);
  // Inserts `count` empty rows before row `at`.
  void InsertRows(int at, int count);

  // Whole columns taken out of every row, with their settings, and put back
  // as they are stored.
  class ColumnBlock {
   public:
    ColumnBlock() = default;
    // `count` empty columns with the settings of new columns.
    explicit ColumnBlock(int count) : count_(count < 0 ? 0 : count), columns_(static_cast<std::size_t>(count_)) {}
    // Columns of the given texts, columns[j][r - firstRow] for rows firstRow..,
    // with the settings of new columns.
    static ColumnBlock FromTexts(const std::vector<std::vector<std::string>>& columns, int firstRow);
    int Count() const { return count_; }
    std::size_t Bytes() const;

   private:
    friend class CellStore;
    int count_ = 0;
    std::vector<RowData> rows_;  // rows_[r] holds the block's cells of row r
    std::vector<ColumnData> columns_;
  };
  // In one pass over the rows: the block.Count() columns from `take` on
  // leave every row, and the block's columns come in before column `put`
  // (counted after the removal), all within columns [0, end); the columns
  // from `end` on stay where they are. Returns the columns taken out.
  ColumnBlock ExchangeColumns(int take, int put, ColumnBlock block, int end);

  // Column settings.
  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  CellAlign ColAlign(int col) const;
  void SetColAlign(int col, CellAlign align);
  bool ColHidden(int col) const;
  void SetColHidden(int col, bool hidden);

  // Sorts rows firstRow..lastRow by the key columns, each with its mode, and
  // returns the order taken: new row firstRow + i is old row firstRow +
  // order[i]. Stable; texts compare by their CP932 code; numeric modes put
  // texts that are no numbers after all numbers.
  std::vector<std::size_t> SortRows(const std::vector<std::pair<int, SortMode>>& keys, int firstRow, int lastRow);
  // Puts rows firstRow.. into the given order (as SortRows returns it).
  void PermuteRows(int firstRow, const std::vector<std::size_t>& order);

  // True when both hold the same texts, counts and column settings.
  bool SameAs(const CellStore& other) const;

  // Bytes held by cell texts and offset tables (for benchmarks).
  std::size_t MemoryBytes() const;

 private:
  bool Inside(int row, int col) const { return row >= 0 && col >= 0 && row < rows_ && col < cols_; }

  int rows_ = 0, cols_ = 0;
  int fixedRows_ = 1, fixedCols_ = 1;
  std::vector<RowData> data_;
  std::vector<ColumnData> columns_;
};

}  // namespace talo
