/*
 * Implements the document commands: cell edits, record and item insertion and removal, hiding
 * items, item definitions and sorting. Each Apply saves or moves aside what it replaces, and
 * Revert puts it back. A later Apply, a redo, reuses what the first one captured or what Revert
 * moved out. Rows and columns travel as blocks between grid and command, and Bytes estimates held
 * memory from capacities.
 */
#include "data/DocCommands.h"

#include <algorithm>

namespace talo {

namespace {

std::size_t TextBytes(const std::vector<std::string>& texts) {
  std::size_t n = texts.capacity() * sizeof(std::string);
  for (const auto& t : texts) n += t.capacity();
  return n;
}

std::size_t TextBytes(const std::vector<std::vector<std::string>>& columns) {
  std::size_t n = 0;
  for (const auto& c : columns) n += TextBytes(c);
  return n;
}

std::size_t DefBytes(const std::vector<ItemDef>& defs) {
  std::size_t n = defs.capacity() * sizeof(ItemDef);
  for (const ItemDef& d : defs) {
    n += d.Name.capacity() + d.Comment.capacity() + d.Missing.capacity() + d.NotAppl.capacity();
    n += d.Codes.capacity() * sizeof(CodeEntry);
    for (const CodeEntry& c : d.Codes) n += c.CodeValue.capacity() + c.CodeLabel.capacity();
  }
  return n;
}

}  // namespace

// ---- cells -----------------------------------------------------------------

SetCellsCommand::SetCellsCommand(std::vector<CellEdit> edits, GridLimits limits, int records)
    : edits_(std::move(edits)), limits_(limits), records_(records) {
  if (edits_.empty()) return;
  // Start beyond any real row or column so the first edit sets both ends of each range.
  r1_ = c1_ = 1 << 30;
  r2_ = c2_ = -1;
  for (const CellEdit& e : edits_) {
    r1_ = std::min(r1_, e.row), r2_ = std::max(r2_, e.row);
    c1_ = std::min(c1_, e.col), c2_ = std::max(c2_, e.col);
  }
}

// For edits the caller already wrote into the grid. before holds the replaced texts in edit order,
// and applied_ stops Apply from capturing them again, so a later Apply acts as a redo.
std::unique_ptr<SetCellsCommand> SetCellsCommand::AlreadyApplied(std::vector<CellEdit> edits,
                                                                 std::vector<std::string> before, GridLimits limits) {
  auto command = std::make_unique<SetCellsCommand>(std::move(edits), limits);
  command->before_ = std::move(before);
  // One entry per edit, padded empty or cut, so Revert can index before_ by edit.
  command->before_.resize(command->edits_.size());
  command->applied_ = true;
  return command;
}

void SetCellsCommand::Apply(Document& doc) {
  CellStore& g = doc.Cells;
  // Only the first Apply captures old texts and adds record-number edits. For example, with 5
  // records and records_ 7, the edits (6, 0, "6") and (7, 0, "7") are added.
  if (!applied_) {
    applied_ = true;
    oldRecords_ = doc.NEntRec;
    // New records get their numbers along with their texts.
    for (int r = oldRecords_ + 1; r <= records_; ++r) edits_.push_back({r, 0, std::to_string(r)});
    // The notice then includes column 0, where those numbers go.
    if (records_ > oldRecords_) c1_ = 0;
    before_.reserve(edits_.size());
    for (const CellEdit& e : edits_) before_.emplace_back(g.Text(e.row, e.col));
  }
  // Saved on each Apply so Revert restores the row count of that moment.
  oldRows_ = g.Rows();
  for (const CellEdit& e : edits_) g.SetText(e.row, e.col, e.text);
  if (records_ > oldRecords_) {
    doc.NEntRec = records_;
    // std::max keeps a grid that already has more rows from shrinking.
    g.SetRows(std::max(g.Rows(), GridRowsFor(records_, limits_.minRow, limits_.maxRec)));
  }
}

void SetCellsCommand::Revert(Document& doc) {
  CellStore& g = doc.Cells;
  // Newest edit first, so where one cell appears in several edits, the text of its first entry is
  // what remains.
  for (std::size_t i = edits_.size(); i-- > 0;) g.SetText(edits_[i].row, edits_[i].col, before_[i]);
  if (records_ > oldRecords_) {
    doc.NEntRec = oldRecords_;
    g.SetRows(oldRows_);
  }
}

DocChange SetCellsCommand::Notice(bool) const { return DocChange::CellRect(r1_, r2_, c1_, c2_); }

bool SetCellsCommand::Empty() const {
  // Before the first Apply, a command with records_ above oldRecords_ is not empty. Otherwise only
  // an empty edit list is. After Apply, empty means each edit wrote the text already there.
  if (records_ > oldRecords_ && !applied_) return false;
  if (!applied_) return edits_.empty();
  for (std::size_t i = 0; i < edits_.size(); ++i)
    if (edits_[i].text != before_[i]) return false;
  return true;
}

std::size_t SetCellsCommand::Bytes() const {
  std::size_t n = sizeof(*this) + TextBytes(before_) + edits_.capacity() * sizeof(CellEdit);
  for (const auto& e : edits_) n += e.text.capacity();
  return n;
}

// ---- records ---------------------------------------------------------------

InsertRecordsCommand::InsertRecordsCommand(int at, std::vector<std::vector<std::string>> rows, GridLimits limits)
    : at_(at), count_(static_cast<int>(rows.size())), texts_(std::move(rows)), limits_(limits) {}

void InsertRecordsCommand::Apply(Document& doc) {
  CellStore& g = doc.Cells;
  oldRows_ = g.Rows();
  // On redo, the rows Revert took out go back whole. The first Apply inserts empty rows and fills
  // columns from 1 on, leaving column 0 to the record numbers.
  if (rows_) {
    g.PutRows(at_, std::move(*rows_));
    rows_.reset();
  } else {
    g.InsertRows(at_, count_);
    for (int i = 0; i < count_; ++i) {
      const auto& texts = texts_[static_cast<std::size_t>(i)];
      for (std::size_t j = 0; j < texts.size(); ++j) g.SetText(at_ + i, static_cast<int>(j) + 1, texts[j]);
    }
    texts_.clear();
    texts_.shrink_to_fit();
  }
  doc.NEntRec += count_;
  SetGridRows(doc, limits_);
  Renumber(doc, at_);
}

void InsertRecordsCommand::Revert(Document& doc) {
  // The inserted rows move into rows_ for the next Apply.
  rows_ = doc.Cells.TakeRows(at_, count_);
  doc.NEntRec -= count_;
  doc.Cells.SetRows(oldRows_);
  Renumber(doc, at_);
}

DocChange InsertRecordsCommand::Notice(bool reverting) const {
  return DocChange::Of(reverting ? DocChange::Kind::RecordsRemoved : DocChange::Kind::RecordsInserted, at_,
                       at_ + count_ - 1);
}

std::size_t InsertRecordsCommand::Bytes() const {
  return sizeof(*this) + TextBytes(texts_) + (rows_ ? rows_->Bytes() : 0);
}

void RemoveRecordsCommand::Apply(Document& doc) {
  oldRows_ = doc.Cells.Rows();
  const int n = last_ - first_ + 1;
  // The rows move into the command rather than being copied. Revert moves them back and leaves
  // rows_ empty.
  rows_ = doc.Cells.TakeRows(first_, n);
  doc.NEntRec -= n;
  SetGridRows(doc, limits_);
  Renumber(doc, first_);
}

void RemoveRecordsCommand::Revert(Document& doc) {
  const int n = rows_.Count();
  doc.Cells.PutRows(first_, std::move(rows_));
  rows_ = {};
  doc.NEntRec += n;
  doc.Cells.SetRows(oldRows_);
  Renumber(doc, first_);
}

DocChange RemoveRecordsCommand::Notice(bool reverting) const {
  return DocChange::Of(reverting ? DocChange::Kind::RecordsInserted : DocChange::Kind::RecordsRemoved, first_, last_);
}

std::size_t RemoveRecordsCommand::Bytes() const { return sizeof(*this) + rows_.Bytes(); }

// ---- items -----------------------------------------------------------------

InsertItemsCommand::InsertItemsCommand(int at, int count, GridLimits limits,
                                       std::vector<std::vector<std::string>> columns)
    : at_(at), count_(count), limits_(limits), columns_(std::move(columns)) {
  // One text list per inserted item: missing ones are added empty and extra ones dropped. A
  // negative count gives none.
  if (!columns_.empty()) columns_.resize(static_cast<std::size_t>(std::max(count_, 0)));
}

void InsertItemsCommand::Apply(Document& doc) {
  // The item table has slots 0..m, and inserting count_ items uses up slots freed..m. For m 512
  // and count_ 2, freed is 511: items 511 and 512 leave the end and at_..510 move up by two.
  const int m = limits_.maxItem, freed = m - count_ + 1;
  // A redo reuses the columns Revert took back. Otherwise the block is new empty columns or
  // columns built from the given texts.
  CellStore::ColumnBlock block = inserted_            ? std::move(*inserted_)
                                 : columns_.empty()  ? CellStore::ColumnBlock(count_)
                                                     : CellStore::ColumnBlock::FromTexts(columns_, 1);
  inserted_.reset();
  columns_.clear();
  columns_.shrink_to_fit();
  // Definitions of the slots about to be reused, so Revert can restore them exactly.
  freedDefs_.assign(doc.ItemTable.begin() + freed, doc.ItemTable.begin() + m + 1);
  oldHidden_ = doc.NHiddenItem;
  freed_ = doc.Cells.ExchangeColumns(freed, at_, std::move(block), m + 1);
  auto& t = doc.ItemTable;
  // Moves the definitions in slots freed..m to at_ and shifts the rest up, matching the column
  // move.
  std::rotate(t.begin() + at_, t.begin() + freed, t.begin() + m + 1);
  LayoutColumns(doc, m);
}

void InsertItemsCommand::Revert(Document& doc) {
  const int m = limits_.maxItem, freed = m - count_ + 1;
  // Moves the inserted columns out to inserted_ and puts the saved freed columns back at the end.
  inserted_ = doc.Cells.ExchangeColumns(at_, freed, std::move(freed_), m + 1);
  freed_ = {};
  auto& t = doc.ItemTable;
  std::rotate(t.begin() + at_, t.begin() + at_ + count_, t.begin() + m + 1);
  // The rotate left the inserted items' current definitions at the end. The saved ones replace
  // them.
  std::copy(freedDefs_.begin(), freedDefs_.end(), t.begin() + freed);
  freedDefs_.clear();
  LayoutColumns(doc, m);
  // Set last, so the saved count stands whatever LayoutColumns did.
  doc.NHiddenItem = oldHidden_;
}

DocChange InsertItemsCommand::Notice(bool reverting) const {
  return DocChange::Of(reverting ? DocChange::Kind::ItemsRemoved : DocChange::Kind::ItemsInserted, at_,
                       at_ + count_ - 1);
}

std::size_t InsertItemsCommand::Bytes() const {
  return sizeof(*this) + TextBytes(columns_) + freed_.Bytes() + (inserted_ ? inserted_->Bytes() : 0) +
         DefBytes(freedDefs_);
}

void RemoveItemsCommand::Apply(Document& doc) {
  const int m = limits_.maxItem, n = last_ - first_ + 1;
  defs_.assign(doc.ItemTable.begin() + first_, doc.ItemTable.begin() + last_ + 1);
  oldHidden_ = doc.NHiddenItem;
  // The freed columns at the end start empty, with the settings of new columns.
  taken_ = doc.Cells.ExchangeColumns(first_, m + 1 - n, CellStore::ColumnBlock(n), m + 1);
  auto& t = doc.ItemTable;
  // For m 512, first_ 3 and last_ 4, n is 2. Items 5..512 move to 3..510, and slots 511 and 512
  // get freed_.
  std::rotate(t.begin() + first_, t.begin() + last_ + 1, t.begin() + m + 1);
  for (int k = m - n + 1; k <= m; ++k) t[static_cast<std::size_t>(k)] = freed_;
  LayoutColumns(doc, m);
}

void RemoveItemsCommand::Revert(Document& doc) {
  const int m = limits_.maxItem, n = last_ - first_ + 1;
  doc.Cells.ExchangeColumns(m + 1 - n, first_, std::move(taken_), m + 1);
  taken_ = {};
  auto& t = doc.ItemTable;
  // The saved definitions go into the end slots first, then rotate back to first_, reversing
  // Apply's rotate.
  std::copy(defs_.begin(), defs_.end(), t.begin() + (m - n + 1));
  std::rotate(t.begin() + first_, t.begin() + (m - n + 1), t.begin() + m + 1);
  defs_.clear();
  LayoutColumns(doc, m);
  doc.NHiddenItem = oldHidden_;
}

DocChange RemoveItemsCommand::Notice(bool reverting) const {
  return DocChange::Of(reverting ? DocChange::Kind::ItemsInserted : DocChange::Kind::ItemsRemoved, first_, last_);
}

std::size_t RemoveItemsCommand::Bytes() const { return sizeof(*this) + taken_.Bytes() + DefBytes(defs_); }

void SetItemsHiddenCommand::Apply(Document& doc) {
  for (int c : items_) {
    doc.ItemTable[static_cast<std::size_t>(c)].Hidden = hidden_;
    doc.Cells.SetColHidden(c, hidden_);
  }
  oldCount_ = doc.NHiddenItem;
  // The stored hiddenCount_ is taken as it stands; the flags are not counted.
  doc.NHiddenItem = hiddenCount_;
}

// Revert sets the opposite flag on each listed item. So items_ must hold only items whose flag
// differed from hidden_ before Apply.
void SetItemsHiddenCommand::Revert(Document& doc) {
  for (int c : items_) {
    doc.ItemTable[static_cast<std::size_t>(c)].Hidden = !hidden_;
    doc.Cells.SetColHidden(c, !hidden_);
  }
  doc.NHiddenItem = oldCount_;
}

DocChange SetItemsHiddenCommand::Notice(bool) const {
  // No items gives the empty range 0..-1, whose Count is 0.
  if (items_.empty()) return DocChange::Of(DocChange::Kind::ItemsRedefined, 0, -1);
  auto [lo, hi] = std::minmax_element(items_.begin(), items_.end());
  return DocChange::Of(DocChange::Kind::ItemsRedefined, *lo, *hi);
}

// ---- item definitions --------------------------------------------------------

void SetItemDefsCommand::Swap(Document& doc) {
  // Swapping rather than copying lets one call serve both directions: afterwards the command holds
  // the definitions it replaced. Only these seven fields change; any other ItemDef field stays.
  for (auto& [item, def] : defs_) {
    ItemDef& d = doc.ItemTable[static_cast<std::size_t>(item)];
    std::swap(d.Name, def.Name);
    std::swap(d.Comment, def.Comment);
    std::swap(d.Type, def.Type);
    std::swap(d.Missing, def.Missing);
    std::swap(d.NotAppl, def.NotAppl);
    std::swap(d.NCode, def.NCode);
    std::swap(d.Codes, def.Codes);
  }
}

void SetItemDefsCommand::Apply(Document& doc) {
  headings_.clear();
  aligns_.clear();
  for (const auto& [item, def] : defs_) {
    // Row 0 headings and column alignments are saved on each Apply for Revert, since Swap does not
    // touch them.
    headings_.emplace_back(doc.Cells.Text(0, item));
    aligns_.push_back(doc.Cells.ColAlign(item));
  }
  Swap(doc);
  for (const auto& [item, def] : defs_) {
    const ItemDef& d = doc.ItemTable[static_cast<std::size_t>(item)];
    // The heading and alignment follow the new definition: left for types IsLeftAligned accepts,
    // right otherwise.
    doc.Cells.SetText(0, item, ItemHeading(item, d.Name));
    doc.Cells.SetColAlign(item, IsLeftAligned(d.Type) ? CellAlign::Left : CellAlign::Right);
  }
}

void SetItemDefsCommand::Revert(Document& doc) {
  Swap(doc);
  for (std::size_t i = 0; i < defs_.size(); ++i) {
    doc.Cells.SetText(0, defs_[i].first, headings_[i]);
    doc.Cells.SetColAlign(defs_[i].first, aligns_[i]);
  }
}

DocChange SetItemDefsCommand::Notice(bool) const {
  int lo = 1 << 30, hi = -1;
  for (const auto& [item, def] : defs_) lo = std::min(lo, item), hi = std::max(hi, item);
  if (hi < 0) return DocChange::Of(DocChange::Kind::ItemsRedefined, 0, -1);
  return DocChange::Of(DocChange::Kind::ItemsRedefined, lo, hi);
}

std::size_t SetItemDefsCommand::Bytes() const {
  std::size_t n = sizeof(*this) + TextBytes(headings_);
  for (const auto& [item, d] : defs_) {
    n += sizeof(item) + sizeof(ItemDef) + d.Name.capacity() + d.Comment.capacity() + d.Missing.capacity() +
         d.NotAppl.capacity() + d.Codes.capacity() * sizeof(CodeEntry);
    for (const CodeEntry& c : d.Codes) n += c.CodeValue.capacity() + c.CodeLabel.capacity();
  }
  return n;
}

// ---- sort ------------------------------------------------------------------

void SortRecordsCommand::Apply(Document& doc) {
  CellStore& g = doc.Cells;
  numbers_.clear();
  for (int r = first_; r <= last_; ++r) numbers_.emplace_back(g.Text(r, 0));
  // The first Apply sorts and keeps the resulting order. A redo replays it with PermuteRows
  // instead of sorting again.
  if (order_.empty()) order_ = g.SortRows(keys_, first_, last_);
  else g.PermuteRows(first_, order_);
  // Column 0 is rewritten with each row's position. The numbers saved above let Revert restore the
  // old ones.
  for (int r = first_; r <= last_; ++r) g.SetText(r, 0, std::to_string(r));
}

void SortRecordsCommand::Revert(Document& doc) {
  std::vector<std::size_t> inverse(order_.size());
  // Inverts the permutation: order_ {2, 0, 1} gives inverse {1, 2, 0}.
  for (std::size_t i = 0; i < order_.size(); ++i) inverse[order_[i]] = i;
  doc.Cells.PermuteRows(first_, inverse);
  for (int r = first_; r <= last_; ++r) doc.Cells.SetText(r, 0, numbers_[static_cast<std::size_t>(r - first_)]);
}

std::size_t SortRecordsCommand::Bytes() const {
  return sizeof(*this) + order_.capacity() * sizeof(std::size_t) + TextBytes(numbers_);
}

std::size_t SetFilePropertiesCommand::Bytes() const {
  std::size_t n = sizeof(*this) + other_.SystemName.capacity() + other_.FileType.capacity() + other_.UserName.capacity();
  for (const auto& c : other_.FileComment) n += c.capacity();
  return n;
}

// Column bound 1 << 20 lies beyond any item column, so the notice covers whole rows first_..last_.
DocChange SortRecordsCommand::Notice(bool) const { return DocChange::CellRect(first_, last_, 0, 1 << 20); }

}  // namespace talo
