/*
 * Keeps per-cell background colours in a hash map whose 64-bit key packs the row into the high
 * half and the column into the low half, and keeps per-column sort modes in a vector that grows on
 * demand. Follow rebuilds the colour map after a document change so each colour moves with its
 * cell or is dropped. Reset empties both and puts the current cell at (1, 1).
 */
#include "editor/GridViewState.h"

namespace talo {

std::uint32_t GridViewState::CellBackColor(int row, int col) const {
  auto it = colors_.find(Key(row, col));
  return it == colors_.end() ? kNoColor : it->second;
}

void GridViewState::SetCellBackColor(int row, int col, std::uint32_t rgb) {
  // Negative positions are ignored, because Key would turn them into huge unsigned values.
  if (row < 0 || col < 0) return;
  // Setting kNoColor erases the entry, so the map holds only cells that have a colour.
  if (rgb == kNoColor) colors_.erase(Key(row, col));
  else colors_[Key(row, col)] = rgb;
}

SortMode GridViewState::ColSort(int col) const {
  return col >= 0 && col < static_cast<int>(sort_.size()) ? sort_[static_cast<std::size_t>(col)] : SortMode::None;
}

void GridViewState::SetColSort(int col, SortMode mode) {
  if (col < 0) return;
  // Growing fills the new places with None: SetColSort(4, m) on a size-2 vector gives size 5, with
  // only place 4 set to m.
  if (col >= static_cast<int>(sort_.size())) sort_.resize(static_cast<std::size_t>(col) + 1, SortMode::None);
  sort_[static_cast<std::size_t>(col)] = mode;
}

void GridViewState::Follow(const DocChange& change, int lastItem) {
  using Kind = DocChange::Kind;
  const int n = change.Count();
  if (colors_.empty() || n <= 0) return;
  // Keys change, so a new map is built rather than editing colors_ in place.
  std::unordered_map<std::uint64_t, std::uint32_t> moved;
  for (const auto& [k, v] : colors_) {
    int r = static_cast<int>(k >> 32), c = static_cast<int>(k & 0xFFFFFFFFu);
    switch (change.kind) {
      case Kind::RecordsInserted:
        if (r >= change.first) r += n;
        break;
      case Kind::RecordsRemoved:
        if (r >= change.first && r <= change.last) continue;
        if (r > change.last) r -= n;
        break;
      case Kind::ItemsInserted:
        // Columns that the insertion pushes past lastItem lose their colour. With lastItem 100 and
        // n 3, columns 98 to 100 are dropped.
        if (c > lastItem - n) continue;
        if (c >= change.first) c += n;
        break;
      case Kind::ItemsRemoved:
        if (c >= change.first && c <= change.last) continue;
        if (c > change.last) c -= n;
        break;
      default:
        break;
    }
    moved[Key(r, c)] = v;
  }
  colors_ = std::move(moved);
}

void GridViewState::Reset() {
  colors_.clear();
  sort_.clear();
  SetCurrent(1, 1);
}

}  // namespace talo
