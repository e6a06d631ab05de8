#include "platform/CellStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/Text.h"

namespace talo {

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
  if (ends.empty()) {
    data.clear();
    data.shrink_to_fit();
  }
}

void CellStore::RowData::Truncate(int cols) {
  if (Count() <= cols) return;
  ends.resize(static_cast<std::size_t>(cols));
  data.resize(ends.empty() ? 0 : ends.back());
}

void CellStore::SetRows(int rows) {
  rows_ = std::max(0, rows);
  if (static_cast<int>(data_.size()) > rows_) data_.resize(static_cast<std::size_t>(rows_));
  for (auto it = colors_.begin(); it != colors_.end();)
    it = static_cast<int>(it->first >> 32) >= rows_ ? colors_.erase(it) : std::next(it);
}

void CellStore::SetCols(int cols) {
  cols = std::max(0, cols);
  if (cols < cols_) {
    for (auto& r : data_) r.Truncate(cols);
    for (auto it = colors_.begin(); it != colors_.end();)
      it = static_cast<int>(it->first & 0xFFFFFFFFu) >= cols ? colors_.erase(it) : std::next(it);
  }
  cols_ = cols;
  columns_.resize(static_cast<std::size_t>(cols_));
}

std::string_view CellStore::Text(int row, int col) const {
  if (!Inside(row, col) || row >= static_cast<int>(data_.size())) return {};
  return data_[static_cast<std::size_t>(row)].Cell(col);
}

void CellStore::SetText(int row, int col, std::string_view text) {
  if (!Inside(row, col)) return;
  if (row >= static_cast<int>(data_.size())) {
    if (text.empty()) return;
    data_.resize(static_cast<std::size_t>(row) + 1);
  }
  data_[static_cast<std::size_t>(row)].Set(col, text);
}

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

void CellStore::ClearCells() {
  data_.clear();
  colors_.clear();
}

void CellStore::InsertRow(int at) {
  at = std::clamp(at, 0, rows_);
  ++rows_;
  if (at < static_cast<int>(data_.size())) data_.insert(data_.begin() + at, RowData{});
  std::unordered_map<std::uint64_t, std::uint32_t> moved;
  for (auto& [k, v] : colors_) {
    int r = static_cast<int>(k >> 32), c = static_cast<int>(k & 0xFFFFFFFFu);
    moved[Key(r >= at ? r + 1 : r, c)] = v;
  }
  colors_ = std::move(moved);
}

void CellStore::RemoveRow(int row) {
  if (row < 0 || row >= rows_) return;
  --rows_;
  if (row < static_cast<int>(data_.size())) data_.erase(data_.begin() + row);
  std::unordered_map<std::uint64_t, std::uint32_t> moved;
  for (auto& [k, v] : colors_) {
    int r = static_cast<int>(k >> 32), c = static_cast<int>(k & 0xFFFFFFFFu);
    if (r == row) continue;
    moved[Key(r > row ? r - 1 : r, c)] = v;
  }
  colors_ = std::move(moved);
}

void CellStore::MoveColumn(int from, int to) {
  if (from < 0 || from >= cols_ || to < 0 || to >= cols_ || from == to) return;
  std::vector<std::string> texts;
  for (std::size_t r = 0; r < data_.size(); ++r) {
    if (data_[r].ends.empty()) continue;
    texts.assign(static_cast<std::size_t>(cols_), std::string());
    for (int c = 0; c < cols_; ++c) texts[static_cast<std::size_t>(c)] = std::string(data_[r].Cell(c));
    std::string moving = std::move(texts[static_cast<std::size_t>(from)]);
    texts.erase(texts.begin() + from);
    texts.insert(texts.begin() + to, std::move(moving));
    SetRowTexts(static_cast<int>(r), texts);
  }
  ColumnData col = columns_[static_cast<std::size_t>(from)];
  columns_.erase(columns_.begin() + from);
  columns_.insert(columns_.begin() + to, col);
  std::unordered_map<std::uint64_t, std::uint32_t> moved;
  for (auto& [k, v] : colors_) {
    int r = static_cast<int>(k >> 32), c = static_cast<int>(k & 0xFFFFFFFFu);
    int nc = c;
    if (c == from) nc = to;
    else if (from < to && c > from && c <= to) nc = c - 1;
    else if (from > to && c >= to && c < from) nc = c + 1;
    moved[Key(r, nc)] = v;
  }
  colors_ = std::move(moved);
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
SortMode CellStore::ColSort(int col) const {
  return col >= 0 && col < cols_ ? columns_[static_cast<std::size_t>(col)].sort : SortMode::None;
}
void CellStore::SetColSort(int col, SortMode mode) {
  if (col >= 0 && col < cols_) columns_[static_cast<std::size_t>(col)].sort = mode;
}

std::uint32_t CellStore::CellBackColor(int row, int col) const {
  auto it = colors_.find(Key(row, col));
  return it == colors_.end() ? kNoColor : it->second;
}

void CellStore::SetCellBackColor(int row, int col, std::uint32_t rgb) {
  if (!Inside(row, col)) return;
  if (rgb == kNoColor) colors_.erase(Key(row, col));
  else colors_[Key(row, col)] = rgb;
}

namespace {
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
  if (auto bytes = EncodeCp932(text)) return std::move(*bytes);
  return std::string(text);
}

int Compare(std::string_view a, std::string_view b) {
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
}  // namespace

void CellStore::SortRows(const std::vector<int>& keyCols) { SortRows(keyCols, fixedRows_, rows_ - 1); }

void CellStore::SortRows(const std::vector<int>& keyCols, int firstRow, int lastRow) {
  firstRow = std::max(firstRow, fixedRows_);
  lastRow = std::min(lastRow, rows_ - 1);
  if (lastRow - firstRow < 1) return;
  if (static_cast<int>(data_.size()) < rows_) data_.resize(static_cast<std::size_t>(rows_));
  const std::size_t count = static_cast<std::size_t>(lastRow - firstRow + 1);

  // The keys of every row, worked out once.
  struct Key {
    bool numeric = false, descending = false;
    std::vector<std::optional<double>> numbers;
    std::vector<std::string> texts;
  };
  std::vector<Key> keys;
  for (int col : keyCols) {
    SortMode mode = ColSort(col);
    if (mode == SortMode::None) continue;
    Key k;
    k.numeric = mode == SortMode::NumericAscending || mode == SortMode::NumericDescending;
    k.descending = mode == SortMode::NumericDescending || mode == SortMode::TextDescending;
    k.texts.reserve(count);
    if (k.numeric) k.numbers.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      std::string_view t = data_[static_cast<std::size_t>(firstRow) + i].Cell(col);
      if (k.numeric) k.numbers.push_back(AsNumber(t));
      k.texts.push_back(CodePageKey(t));
    }
    keys.push_back(std::move(k));
  }
  if (keys.empty()) return;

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
  std::stable_sort(order.begin(), order.end(), less);
  std::vector<RowData> sorted;
  sorted.reserve(count);
  for (std::size_t i : order) sorted.push_back(std::move(data_[static_cast<std::size_t>(firstRow) + i]));
  for (std::size_t i = 0; i < count; ++i) data_[static_cast<std::size_t>(firstRow) + i] = std::move(sorted[i]);
}

std::size_t CellStore::MemoryBytes() const {
  std::size_t n = data_.capacity() * sizeof(RowData);
  for (const auto& r : data_) n += r.ends.capacity() * sizeof(std::uint32_t) + r.data.capacity();
  return n;
}

}  // namespace talo
