#pragma once
// The reversible changes of a data document. Each keeps what it replaced,
// so Revert restores the document byte for byte.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/DocCommand.h"
#include "data/DocumentLayout.h"

namespace talo {

struct CellEdit {
  int row = 0, col = 0;
  std::string text;
};

// New texts for cells; `records` (when larger than NEntRec) makes the rows
// up to it records: they get numbers and the grid grows to keep its empty
// row after the last record.
class SetCellsCommand : public DocCommand {
 public:
  SetCellsCommand(std::vector<CellEdit> edits, GridLimits limits, int records = 0);
  // A change already made in place (a long run that keeps its work when
  // aborted), with the texts it replaced, so that it can be taken back.
  static std::unique_ptr<SetCellsCommand> AlreadyApplied(std::vector<CellEdit> edits, std::vector<std::string> before,
                                                        GridLimits limits);
  void Apply(Document& doc) override;
  void Revert(Document& doc) override;
  DocChange Notice(bool reverting) const override;
  bool Empty() const override;
  std::size_t Bytes() const override;

 private:
  std::vector<CellEdit> edits_;
  std::vector<std::string> before_;
  GridLimits limits_;
  int records_ = 0;
  int oldRecords_ = 0, oldRows_ = 0;
  int r1_ = 0, r2_ = -1, c1_ = 0, c2_ = -1;
  bool applied_ = false;
};

// Records inserted before record `at`: `rows` holds their texts of items
// 1.. (an empty text list inserts empty records).
class InsertRecordsCommand : public DocCommand {
 public:
  InsertRecordsCommand(int at, std::vector<std::vector<std::string>> rows, GridLimits limits);
  void Apply(Document& doc) override;
  void Revert(Document& doc) override;
  DocChange Notice(bool reverting) const override;
  std::size_t Bytes() const override;

 private:
  int at_;
  int count_;
  std::vector<std::vector<std::string>> texts_;  // until first applied
  std::optional<CellStore::RowBlock> rows_;      // after a revert
  GridLimits limits_;
  int oldRows_ = 0;
};

// Records first..last removed.
class RemoveRecordsCommand : public DocCommand {
 public:
  RemoveRecordsCommand(int first, int last, GridLimits limits) : first_(first), last_(last), limits_(limits) {}
  void Apply(Document& doc) override;
  void Revert(Document& doc) override;
  DocChange Notice(bool reverting) const override;
  std::size_t Bytes() const override;

 private:
  int first_, last_;
  CellStore::RowBlock rows_;
  GridLimits limits_;
  int oldRows_ = 0;
};

// `count` freed item columns (the last ones of the table, which hold
// nothing) moved in before item `at`; `columns` optionally gives their
// texts of records 1.. (columns[j][r - 1]). One pass over the rows each way.
class InsertItemsCommand : public DocCommand {
 public:
  InsertItemsCommand(int at, int count, GridLimits limits, std::vector<std::vector<std::string>> columns = {});
  void Apply(Document& doc) override;
  void Revert(Document& doc) override;
  DocChange Notice(bool reverting) const override;
  std::size_t Bytes() const override;

 private:
  int at_, count_;
  GridLimits limits_;
  std::vector<std::vector<std::string>> columns_;  // until first applied
  std::optional<CellStore::ColumnBlock> inserted_;  // the new columns, while taken back
  CellStore::ColumnBlock freed_;                    // the last columns pushed out, while applied
  std::vector<ItemDef> freedDefs_;                  // and their definitions
  int oldHidden_ = 0;
};

// Items first..last removed; the later items move up and freed definitions
// fill the end of the table.
class RemoveItemsCommand : public DocCommand {
 public:
  RemoveItemsCommand(int first, int last, GridLimits limits, ItemDef freed)
      : first_(first), last_(last), limits_(limits), freed_(std::move(freed)) {}
  void Apply(Document& doc) override;
  void Revert(Document& doc) override;
  DocChange Notice(bool reverting) const override;
  std::size_t Bytes() const override;

 private:
  int first_, last_;
  GridLimits limits_;
  ItemDef freed_;
  std::vector<ItemDef> defs_;
  CellStore::ColumnBlock taken_;  // the removed columns, while applied
  int oldHidden_ = 0;
};

// Items hidden or shown; NHiddenItem becomes `hiddenCount` (the show-all
// command counts from zero).
class SetItemsHiddenCommand : public DocCommand {
 public:
  SetItemsHiddenCommand(std::vector<int> items, bool hidden, int hiddenCount)
      : items_(std::move(items)), hidden_(hidden), hiddenCount_(hiddenCount) {}
  void Apply(Document& doc) override;
  void Revert(Document& doc) override;
  DocChange Notice(bool reverting) const override;
  bool Empty() const override { return items_.empty(); }
  std::size_t Bytes() const override { return sizeof(*this) + items_.capacity() * sizeof(int); }

 private:
  std::vector<int> items_;
  bool hidden_;
  int hiddenCount_;
  int oldCount_ = 0;
};

// Records first..last sorted by the key columns; records are numbered anew.
class SortRecordsCommand : public DocCommand {
 public:
  SortRecordsCommand(std::vector<std::pair<int, SortMode>> keys, int first, int last)
      : keys_(std::move(keys)), first_(first), last_(last) {}
  void Apply(Document& doc) override;
  void Revert(Document& doc) override;
  DocChange Notice(bool reverting) const override;
  std::size_t Bytes() const override;

 private:
  std::vector<std::pair<int, SortMode>> keys_;
  int first_, last_;
  std::vector<std::size_t> order_;
  std::vector<std::string> numbers_;  // the record-number cells before
};

// New definitions of items (name, comment, type, missing and not-applicable
// texts, codes): each item's heading and alignment follow the new
// definition. Width and hidden flag stay as they are.
class SetItemDefsCommand : public DocCommand {
 public:
  explicit SetItemDefsCommand(std::vector<std::pair<int, ItemDef>> defs) : defs_(std::move(defs)) {}
  void Apply(Document& doc) override;
  void Revert(Document& doc) override;
  DocChange Notice(bool reverting) const override;
  bool Empty() const override { return defs_.empty(); }
  std::size_t Bytes() const override;

 private:
  void Swap(Document& doc);
  std::vector<std::pair<int, ItemDef>> defs_;  // the other side of each swap
  std::vector<std::string> headings_;          // the headings before Apply
  std::vector<CellAlign> aligns_;
};

// New file properties.
class SetFilePropertiesCommand : public DocCommand {
 public:
  explicit SetFilePropertiesCommand(FilePropertyData properties) : other_(std::move(properties)) {}
  void Apply(Document& doc) override { std::swap(doc.FileProperty, other_); }
  void Revert(Document& doc) override { std::swap(doc.FileProperty, other_); }
  DocChange Notice(bool) const override { return DocChange::Of(DocChange::Kind::Properties, 0, -1); }
  std::size_t Bytes() const override;

 private:
  FilePropertyData other_;
};

}  // namespace talo
