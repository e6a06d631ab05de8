/*
 * Stores a grid's cell texts row by row in a compact form. Each RowData keeps one string with its
 * cells back to back and a vector of end offsets, where cell c runs from the previous end, or 0,
 * to ends[c]. Rows past data_.size() and cells past a row's Count() hold no text, and trailing
 * empty cells get no entry. rows_ and cols_ therefore give the logical size, while data_ holds
 * only rows up to the last one written. Editing, moving, sorting and block exchange all work on
 * these rows, and the column settings in columns_ move along with the columns.
 */
#include "platform/CellStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/Text.h"

namespace talo {

// When the row must grow, it grows only for non-empty text, and the new entries copy the last end
// so the added cells are empty. Example: ends {3, 5} over "abcde" with Set(1, "xyz") replaces "de"
// with "xyz", delta 1, giving ends {3, 6}.
void CellStore::RowData::Set(int c, std::string_view text) {
  if (c >= Count()) {
    if (text.empty()) return;
    std::uint32_t end = ends.empty() ? 0 : ends.back();
    ends.resize(static_cast<std::size_t>(c) + 1, end);
  }
  auto idx = static_cast<std::size_t>(c);
  std::uint32_t b = c == 0 ? 0 : ends[idx - 1];
  std::uint32_t e = ends[idx];
  std::size_t oldLen = e - b;
  data.replace(b, oldLen, text);
  auto delta = static_cast<std::int64_t>(text.size()) - static_cast<std::int64_t>(oldLen);
  if (delta != 0)
    for (std::size_t k = idx; k < ends.size(); ++k)
      ends[k] = static_cast<std::uint32_t>(static_cast<std::int64_t>(ends[k]) + delta);
  // Trailing empty cells need no entry.
  while (!ends.empty() && (ends.size() == 1 ? ends[0] == 0 : ends.back() == ends[ends.size() - 2]))
    ends.pop_back();
  // A row left without cells also gives back its string's memory.
  if (ends.empty()) {
    data.clear();
    data.shrink_to_fit();
  }
}

// Drops the cells at index cols and beyond, and cuts the text at the new last end.
void CellStore::RowData::Truncate(int cols) {
  if (Count() <= cols) return;
  ends.resize(static_cast<std::size_t>(cols));
  data.resize(ends.empty() ? 0 : ends.back());
}

void CellStore::SetRows(int rows) {
  // A negative count becomes 0; rows beyond the new count lose their texts.
  rows_ = std::max(0, rows);
  if (static_cast<int>(data_.size()) > rows_) data_.resize(static_cast<std::size_t>(rows_));
}

void CellStore::SetCols(int cols) {
  cols = std::max(0, cols);
  // Only a shrink touches the rows; a grow adds default column settings.
  if (cols < cols_)
    for (auto& r : data_) r.Truncate(cols);
  cols_ = cols;
  columns_.resize(static_cast<std::size_t>(cols_));
}

void CellStore::SetText(int row, int col, std::string_view text) {
  // Writes outside the grid are ignored, and an empty text never creates a row entry.
  if (!Inside(row, col)) return;
  if (row >= static_cast<int>(data_.size())) {
    if (text.empty()) return;
    data_.resize(static_cast<std::size_t>(row) + 1);
  }
  data_[static_cast<std::size_t>(row)].Set(col, text);
}

// Replaces the whole row at once; texts beyond cols_ are dropped.
void CellStore::SetRowTexts(int row, const std::vector<std::string>& texts) {
  if (row < 0 || row >= rows_) return;
  if (row >= static_cast<int>(data_.size())) data_.resize(static_cast<std::size_t>(row) + 1);
  RowData fresh;
  int n = std::min(static_cast<int>(texts.size()), cols_);
  std::size_t total = 0;
  for (int c = 0; c < n; ++c) total += texts[static_cast<std::size_t>(c)].size();
  fresh.data.reserve(total);
  fresh.ends.reserve(static_cast<std::size_t>(n));
  for (int c = 0; c < n; ++c) {
    fresh.data += texts[static_cast<std::size_t>(c)];
    fresh.ends.push_back(static_cast<std::uint32_t>(fresh.data.size()));
  }
  while (!fresh.ends.empty() &&
         (fresh.ends.size() == 1 ? fresh.ends[0] == 0 : fresh.ends.back() == fresh.ends[fresh.ends.size() - 2]))
    fresh.ends.pop_back();
  data_[static_cast<std::size_t>(row)] = std::move(fresh);
}

// Takes ready-made end offsets into texts. Trailing empty cells are cut first: ends {2, 5, 5}
// keeps 2 entries and 5 bytes.
void CellStore::SetRowCells(int row, std::string_view texts, const std::vector<std::uint32_t>& ends) {
  if (row < 0 || row >= rows_) return;
  if (row >= static_cast<int>(data_.size())) data_.resize(static_cast<std::size_t>(row) + 1);
  std::size_t n = std::min(ends.size(), static_cast<std::size_t>(cols_));
  // Trailing empty cells need no entry.
  while (n > 0 && ends[n - 1] == (n >= 2 ? ends[n - 2] : 0)) --n;
  const std::size_t bytes = n == 0 ? 0 : std::min<std::size_t>(ends[n - 1], texts.size());
  RowData fresh;
  fresh.ends.assign(ends.begin(), ends.begin() + static_cast<std::ptrdiff_t>(n));
  fresh.data.assign(texts.substr(0, bytes));
  data_[static_cast<std::size_t>(row)] = std::move(fresh);
}

// toCol is inclusive; with trimBlanks, a cell of ASCII spaces only counts as blank.
bool CellStore::RowBlank(int row, int fromCol, int toCol, bool trimBlanks) const {
  for (int c = std::max(0, fromCol); c <= toCol && c < cols_; ++c) {
    std::string_view t = Text(row, c);
    if (trimBlanks) {
      if (t.find_first_not_of(' ') != std::string_view::npos) return false;
    } else if (!t.empty()) {
      return false;
    }
  }
  return true;
}

void CellStore::ClearCells() { data_.clear(); }

// A row inserted beyond data_ needs no entry; only rows inside data_ shift down.
void CellStore::InsertRow(int at) {
  at = std::clamp(at, 0, rows_);
  ++rows_;
  if (at < static_cast<int>(data_.size())) data_.insert(data_.begin() + at, RowData{});
}

void CellStore::RemoveRow(int row) {
  if (row < 0 || row >= rows_) return;
  --rows_;
  // A removed row beyond data_ had no entry, so only the count drops.
  if (row < static_cast<int>(data_.size())) data_.erase(data_.begin() + row);
}

void CellStore::MoveColumn(int from, int to) {
  if (from < 0 || from >= cols_ || to < 0 || to >= cols_ || from == to) return;
  // Done as a rotate. Moving 1 to 3 rotates [1, 4) with middle 2, giving 2 3 1. Moving 3 to 1
  // rotates [1, 4) with middle 3, giving 3 1 2.
  if (from < to) RotateColumns(from, from + 1, to + 1);
  else RotateColumns(to, from, from + 1);
}

// The row is built in fresh storage and swapped in last, so texts may view into this row's own
// data.
void CellStore::RowData::Assign(const std::vector<std::string_view>& texts) {
  std::size_t total = 0;
  for (std::string_view t : texts) total += t.size();
  std::string fresh;
  fresh.reserve(total);
  std::vector<std::uint32_t> freshEnds;
  freshEnds.reserve(texts.size());
  for (std::string_view t : texts) {
    fresh += t;
    freshEnds.push_back(static_cast<std::uint32_t>(fresh.size()));
  }
  while (!freshEnds.empty() &&
         (freshEnds.size() == 1 ? freshEnds[0] == 0 : freshEnds.back() == freshEnds[freshEnds.size() - 2]))
    freshEnds.pop_back();
  fresh.resize(freshEnds.empty() ? 0 : freshEnds.back());
  data = std::move(fresh);
  ends = std::move(freshEnds);
}

// Rows are compared cell by cell up to the larger of the two Count() values.
bool CellStore::RowData::operator==(const RowData& o) const {
  const int n = std::max(Count(), o.Count());
  for (int c = 0; c < n; ++c)
    if (Cell(c) != o.Cell(c)) return false;
  return true;
}

// last is clipped to cols_. Cells in [middle, last) move to first, as with std::rotate, and rows
// with no cell at or after first are left untouched.
void CellStore::RotateColumns(int first, int middle, int last) {
  first = std::max(first, 0);
  last = std::min(last, cols_);
  if (!(first < middle && middle < last)) return;
  std::vector<std::string_view> texts;
  for (auto& row : data_) {
    if (row.Count() <= first) continue;
    texts.clear();
    // Views are taken across all columns, and Assign drops the trailing empties again.
    for (int c = 0; c < cols_; ++c) texts.push_back(row.Cell(c));
    std::rotate(texts.begin() + first, texts.begin() + middle, texts.begin() + last);
    RowData fresh;
    fresh.Assign(texts);  // texts view into `row`, which stays intact until replaced
    row = std::move(fresh);
  }
  std::rotate(columns_.begin() + first, columns_.begin() + middle, columns_.begin() + last);
}

std::size_t CellStore::RowBlock::Bytes() const {
  // The estimate uses capacities, so reserved but unused memory is counted too.
  std::size_t n = rows_.capacity() * sizeof(RowData);
  for (const auto& r : rows_) n += r.ends.capacity() * sizeof(std::uint32_t) + r.data.capacity();
  return n;
}

// The rows leave the grid and later rows move up. data_ is padded first, so the block always holds
// exactly count rows.
CellStore::RowBlock CellStore::TakeRows(int first, int count) {
  RowBlock block;
  first = std::clamp(first, 0, rows_);
  count = std::clamp(count, 0, rows_ - first);
  if (count == 0) return block;
  if (static_cast<int>(data_.size()) < first + count) data_.resize(static_cast<std::size_t>(first + count));
  auto b = data_.begin() + first, e = b + count;
  block.rows_.assign(std::make_move_iterator(b), std::make_move_iterator(e));
  data_.erase(b, e);
  rows_ -= count;
  return block;
}

void CellStore::PutRows(int at, RowBlock block) {
  at = std::clamp(at, 0, rows_);
  const int count = block.Count();
  if (count == 0) return;
  // data_ is padded up to at, so the block lands at its logical row.
  if (static_cast<int>(data_.size()) < at) data_.resize(static_cast<std::size_t>(at));
  data_.insert(data_.begin() + at, std::make_move_iterator(block.rows_.begin()),
               std::make_move_iterator(block.rows_.end()));
  rows_ += count;
}

// A negative count inserts no rows.
void CellStore::InsertRows(int at, int count) {
  RowBlock block;
  block.rows_.resize(static_cast<std::size_t>(std::max(count, 0)));
  PutRows(at, std::move(block));
}

// Copies cells [a, b) of src so that the first lands at column at, with any gap before at left
// empty; the row must not already reach past at. The bytes are copied as one range with rebased
// offsets: src ends {2, 5, 9}, a 1, b 3 into an empty row at 0 gives 7 bytes and ends {3, 7}.
void CellStore::RowData::AppendCells(int at, const RowData& src, int a, int b) {
  const int hi = std::min(b, src.Count());
  if (a >= hi) return;
  const auto base = static_cast<std::uint32_t>(data.size());
  if (Count() < at) ends.resize(static_cast<std::size_t>(at), base);
  const std::uint32_t from = a == 0 ? 0 : src.ends[static_cast<std::size_t>(a) - 1];
  data.append(src.data, from, src.ends[static_cast<std::size_t>(hi) - 1] - from);
  for (int c = a; c < hi; ++c) ends.push_back(base + (src.ends[static_cast<std::size_t>(c)] - from));
}

// Empty text adds no entry, so appending never leaves a trailing empty cell.
void CellStore::RowData::AppendText(int at, std::string_view text) {
  if (text.empty()) return;
  const auto base = static_cast<std::uint32_t>(data.size());
  if (Count() < at) ends.resize(static_cast<std::size_t>(at), base);
  data.append(text);
  ends.push_back(static_cast<std::uint32_t>(data.size()));
}

void CellStore::RowData::TrimEnd() {
  while (!ends.empty() && (ends.size() == 1 ? ends[0] == 0 : ends.back() == ends[ends.size() - 2])) ends.pop_back();
  // The text is cut to the last remaining end.
  data.resize(ends.empty() ? 0 : ends.back());
}

// columns[j][i] becomes the cell at row firstRow + i, column j. Rows before firstRow stay empty,
// as do the rows below a shorter column.
CellStore::ColumnBlock CellStore::ColumnBlock::FromTexts(const std::vector<std::vector<std::string>>& columns,
                                                         int firstRow) {
  ColumnBlock block(static_cast<int>(columns.size()));
  firstRow = std::max(firstRow, 0);
  std::size_t rows = 0;
  for (const auto& c : columns) rows = std::max(rows, c.size());
  if (rows == 0) return block;
  block.rows_.resize(static_cast<std::size_t>(firstRow) + rows);
  for (std::size_t i = 0; i < rows; ++i) {
    RowData& row = block.rows_[static_cast<std::size_t>(firstRow) + i];
    for (std::size_t j = 0; j < columns.size(); ++j)
      if (i < columns[j].size()) row.AppendText(static_cast<int>(j), columns[j][i]);
  }
  return block;
}

std::size_t CellStore::ColumnBlock::Bytes() const {
  std::size_t n = rows_.capacity() * sizeof(RowData) + columns_.capacity() * sizeof(ColumnData);
  for (const auto& r : rows_) n += r.ends.capacity() * sizeof(std::uint32_t) + r.data.capacity();
  return n;
}

// Removes n columns starting at take and inserts the block's n columns at put, counted after the
// removal, all within [0, end). The taken columns come back as a block with their settings and
// texts, or an empty block when the ranges do not fit. Example: cells A B C D E F with take 1, n
// 2, put 3 and block x y become A D E x y F, and the result holds B C.
CellStore::ColumnBlock CellStore::ExchangeColumns(int take, int put, ColumnBlock block, int end) {
  const int n = block.count_;
  end = std::min(end, cols_);
  ColumnBlock out;
  if (n <= 0 || take < 0 || take + n > end || put < 0 || put > end - n) return out;
  out.count_ = n;

  // Column settings: out of [take, take + n), the block's in before `put`.
  out.columns_.assign(columns_.begin() + take, columns_.begin() + take + n);
  columns_.erase(columns_.begin() + take, columns_.begin() + take + n);
  block.columns_.resize(static_cast<std::size_t>(n));
  columns_.insert(columns_.begin() + put, block.columns_.begin(), block.columns_.end());

  // Texts of the block beyond the last row have no place.
  const std::size_t blockRows = std::min(block.rows_.size(), static_cast<std::size_t>(rows_));
  if (data_.size() < blockRows) data_.resize(blockRows);
  out.rows_.resize(data_.size());
  const int low = std::min(take, put);
  for (std::size_t r = 0; r < data_.size(); ++r) {
    RowData& row = data_[r];
    const RowData* in = r < blockRows ? &block.rows_[r] : nullptr;
    // Nothing at or after the first column that moves: the row stays.
    if (row.Count() <= low && (!in || in->Count() == 0)) continue;
    // The taken cells go to the returned block starting at its column 0.
    out.rows_[r].AppendCells(0, row, take, take + n);
    out.rows_[r].TrimEnd();
    RowData fresh;
    fresh.ends.reserve(static_cast<std::size_t>(row.Count() + (in ? in->Count() : 0)));
    fresh.data.reserve(row.data.size() + (in ? in->data.size() : 0));
    // The row without the taken columns, index s; s >= take stood at s + n.
    auto appendRemaining = [&](int s0, int s1, int at) {
      if (s0 < take) {
        const int b = std::min(s1, take);
        fresh.AppendCells(at, row, s0, b);
        at += b - s0;
        s0 = b;
      }
      if (s0 < s1) fresh.AppendCells(at, row, s0 + n, s1 + n);
    };
    // Remaining columns before put come first, then the block, then the rest from put + n.
    appendRemaining(0, put, 0);
    if (in) fresh.AppendCells(put, *in, 0, n);
    appendRemaining(put, cols_ - n, put + n);
    fresh.TrimEnd();
    row = std::move(fresh);
  }
  // Trailing rows without cells need no entry.
  while (!out.rows_.empty() && out.rows_.back().Count() == 0) out.rows_.pop_back();
  return out;
}

// Rows missing from either side's data_ compare as blank rows.
bool CellStore::SameAs(const CellStore& o) const {
  if (rows_ != o.rows_ || cols_ != o.cols_ || fixedRows_ != o.fixedRows_ || fixedCols_ != o.fixedCols_ ||
      columns_ != o.columns_)
    return false;
  const std::size_t n = std::max(data_.size(), o.data_.size());
  static const RowData kBlank;
  for (std::size_t r = 0; r < n; ++r) {
    const RowData& a = r < data_.size() ? data_[r] : kBlank;
    const RowData& b = r < o.data_.size() ? o.data_[r] : kBlank;
    if (!(a == b)) return false;
  }
  return true;
}

int CellStore::ColWidth(int col) const {
  return col >= 0 && col < cols_ ? columns_[static_cast<std::size_t>(col)].width : 0;
}
void CellStore::SetColWidth(int col, int twips) {
  if (col >= 0 && col < cols_) columns_[static_cast<std::size_t>(col)].width = twips;
}
CellAlign CellStore::ColAlign(int col) const {
  return col >= 0 && col < cols_ ? columns_[static_cast<std::size_t>(col)].align : CellAlign::Left;
}
void CellStore::SetColAlign(int col, CellAlign align) {
  if (col >= 0 && col < cols_) columns_[static_cast<std::size_t>(col)].align = align;
}
bool CellStore::ColHidden(int col) const {
  return col >= 0 && col < cols_ && columns_[static_cast<std::size_t>(col)].hidden;
}
void CellStore::SetColHidden(int col, bool hidden) {
  if (col >= 0 && col < cols_) columns_[static_cast<std::size_t>(col)].hidden = hidden;
}
namespace {
// Surrounding spaces and one leading '+' are dropped, since from_chars rejects '+'. The rest must
// parse completely: " +1.5 " is 1.5 but "1.5kg" is no number.
std::optional<double> AsNumber(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  // "nan" and "inf" are texts here: a NaN would break the ordering.
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// Texts compare by their code in the system's code page (CP932), as the
// user's files hold them; a text CP932 cannot hold keeps its UTF-8 bytes.
std::string CodePageKey(std::string_view text) {
  // EncodeCp932 yields nothing for a text CP932 cannot hold.
  if (auto bytes = EncodeCp932(text)) return std::move(*bytes);
  return std::string(text);
}

// Reduces the comparison result to -1, 0 or 1, so the descending flip below is a plain negation.
int Compare(std::string_view a, std::string_view b) {
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
}  // namespace

// Sorts rows firstRow..lastRow inclusive, never above the fixed rows, by each key column in turn.
// Returns the new order as offsets from firstRow; the result is empty only when fewer than two
// rows are in range.
std::vector<std::size_t> CellStore::SortRows(const std::vector<std::pair<int, SortMode>>& keyCols, int firstRow,
                                             int lastRow) {
  firstRow = std::max(firstRow, fixedRows_);
  lastRow = std::min(lastRow, rows_ - 1);
  if (lastRow - firstRow < 1) return {};
  // Padding data_ lets every row in range be read and moved by index.
  if (static_cast<int>(data_.size()) < rows_) data_.resize(static_cast<std::size_t>(rows_));
  const std::size_t count = static_cast<std::size_t>(lastRow - firstRow + 1);

  // The keys of every row, worked out once.
  struct Key {
    bool numeric = false, descending = false;
    std::vector<std::optional<double>> numbers;
    std::vector<std::string> texts;
  };
  std::vector<Key> keys;
  for (auto [col, mode] : keyCols) {
    if (mode == SortMode::None) continue;
    Key k;
    k.numeric = mode == SortMode::NumericAscending || mode == SortMode::NumericDescending;
    k.descending = mode == SortMode::NumericDescending || mode == SortMode::TextDescending;
    k.texts.reserve(count);
    // Texts are kept for numeric keys too, to order two non-numbers against each other.
    if (k.numeric) k.numbers.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      std::string_view t = data_[static_cast<std::size_t>(firstRow) + i].Cell(col);
      if (k.numeric) k.numbers.push_back(AsNumber(t));
      k.texts.push_back(CodePageKey(t));
    }
    keys.push_back(std::move(k));
  }
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = i;
  // Numeric keys put texts that are no numbers (empty, missing-value
  // marks) after all numbers in either direction; rows equal in all keys
  // keep their order.
  auto less = [&](std::size_t a, std::size_t b) {
    for (const Key& k : keys) {
      int cmp = 0;
      if (k.numeric) {
        const auto& na = k.numbers[a];
        const auto& nb = k.numbers[b];
        // This test comes before the descending flip, so non-numbers stay last in both directions.
        if (na.has_value() != nb.has_value()) return na.has_value();
        if (na) cmp = *na < *nb ? -1 : (*na > *nb ? 1 : 0);
        else cmp = Compare(k.texts[a], k.texts[b]);
      } else {
        cmp = Compare(k.texts[a], k.texts[b]);
      }
      if (k.descending) cmp = -cmp;
      if (cmp != 0) return cmp < 0;
    }
    return false;
  };
  if (!keys.empty()) std::stable_sort(order.begin(), order.end(), less);
  // order[i] is the old offset of the row that ends up at offset i.
  PermuteRows(firstRow, order);
  return order;
}

// Each row is moved out once into a new vector, then moved back in its new order.
void CellStore::PermuteRows(int firstRow, const std::vector<std::size_t>& order) {
  const std::size_t count = order.size();
  if (count == 0 || firstRow < 0) return;
  if (data_.size() < static_cast<std::size_t>(firstRow) + count) data_.resize(static_cast<std::size_t>(firstRow) + count);
  std::vector<RowData> sorted;
  sorted.reserve(count);
  for (std::size_t i : order) sorted.push_back(std::move(data_[static_cast<std::size_t>(firstRow) + i]));
  for (std::size_t i = 0; i < count; ++i) data_[static_cast<std::size_t>(firstRow) + i] = std::move(sorted[i]);
}

std::size_t CellStore::MemoryBytes() const {
  // Like the block estimates, this counts capacities rather than sizes.
  std::size_t n = data_.capacity() * sizeof(RowData);
  for (const auto& r : data_) n += r.ends.capacity() * sizeof(std::uint32_t) + r.data.capacity();
  return n;
}

}  // namespace talo
