// Every change of a document applied, taken back and applied again: the
// document after Revert equals the one before byte for byte, and a second
// Apply gives the state of the first.
#include "data/DocCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace talo {
namespace {

// A document in the shape the readers leave: `items` defined items of a
// table of limits.maxItem, `records` records, headings, numbers, widths.
Document MakeDocument(const GridLimits& limits, int items, int records, unsigned seed) {
  // The same seed always builds the same document, so every case starts from identical data.
  Document doc;
  doc.FileProperty = {"TALO", "NORMAL", "山田", {"調査", "a", "b", "c"}};
  std::mt19937 rng(seed);
  for (int i = 1; i <= items; ++i) {
    ItemDef& d = doc.ItemTable[static_cast<std::size_t>(i)];
    d.Name = "項目" + std::to_string(i);
    // Types 1 to 8 and widths 600 to 1599 are drawn from the seed.
    d.Type = 1 + static_cast<int>(rng() % 8);
    d.Width = 600 + static_cast<int>(rng() % 1000);
    d.Missing = "9";
    // Items 3, 10, 17 and so on are hidden, so hide and show commands meet existing hidden
    // columns.
    d.Hidden = i % 7 == 3;
    d.NCode = 2;
    d.Code(1) = {"1", "はい"};
    d.Code(2) = {"2", "いいえ"};
  }
  // NEntItem is the size of the whole table, not the number of defined items, as for the untitled
  // document in the data file tests.
  doc.NEntItem = limits.maxItem;
  doc.NEntRec = records;
  doc.Cells.SetCols(limits.maxItem + 1);
  SetGridRows(doc, limits);
  // About four in five cells are filled: a third with half-width kana plus a number, the rest with
  // numbers below 100.
  for (int r = 1; r <= records; ++r)
    for (int c = 1; c <= items; ++c)
      if (rng() % 5 != 0) doc.Cells.SetText(r, c, rng() % 3 == 0 ? "ｶﾅ" + std::to_string(rng() % 50) : std::to_string(rng() % 100));
  Renumber(doc, 1);
  LayoutColumns(doc, limits.maxItem);
  return doc;
}

struct Case {
  const char* what;
  // Builds the command from the starting document, so positions such as NEntRec + 1 follow that
  // document's size.
  std::function<std::unique_ptr<DocCommand>(const Document&, const GridLimits&)> make;
};

// n rows of width texts, each tagged with its row and column, so inserted text differs from
// existing cells.
std::vector<std::vector<std::string>> Rows(int n, int width, const std::string& tag) {
  std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < width; ++j) rows[static_cast<std::size_t>(i)].push_back(tag + std::to_string(i) + "," + std::to_string(j));
  return rows;
}

const Case kCases[] = {
    {"two cells", [](const Document&, const GridLimits& l) {
       return std::make_unique<SetCellsCommand>(std::vector<CellEdit>{{2, 1, "新"}, {3, 4, ""}}, l);
     }},
    {"a cell of the new-record row makes a record", [](const Document& d, const GridLimits& l) {
       // Row NEntRec + 1 is the empty row after the last record; per the case name, writing into
       // it makes a new record.
       return std::make_unique<SetCellsCommand>(std::vector<CellEdit>{{d.NEntRec + 1, 2, "5"}}, l, d.NEntRec + 1);
     }},
    {"records inserted in the middle", [](const Document& d, const GridLimits& l) {
       return std::make_unique<InsertRecordsCommand>(2, Rows(3, d.NEntItem, "r"), l);
     }},
    {"an empty record appended", [](const Document& d, const GridLimits& l) {
       // Width 0 gives one row with no texts, so the record added at the end is empty.
       return std::make_unique<InsertRecordsCommand>(d.NEntRec + 1, Rows(1, 0, ""), l);
     }},
    {"records removed", [](const Document&, const GridLimits& l) { return std::make_unique<RemoveRecordsCommand>(2, 4, l); }},
    {"every record removed", [](const Document& d, const GridLimits& l) {
       return std::make_unique<RemoveRecordsCommand>(1, d.NEntRec, l);
     }},
    {"item columns inserted", [](const Document&, const GridLimits& l) {
       return std::make_unique<InsertItemsCommand>(3, 2, l);
     }},
    {"item columns pasted", [](const Document& d, const GridLimits& l) {
       return std::make_unique<InsertItemsCommand>(1, 3, l, Rows(3, d.NEntRec, "c"));
     }},
    {"items removed", [](const Document&, const GridLimits& l) {
       ItemDef freed;
       freed.Type = 2;
       freed.Width = 1000;
       return std::make_unique<RemoveItemsCommand>(2, 4, l, freed);
     }},
    {"items hidden", [](const Document& d, const GridLimits&) {
       // Items 1 and 2 are not hidden in MakeDocument (only i % 7 == 3 are), so the hidden count
       // rises by two.
       return std::make_unique<SetItemsHiddenCommand>(std::vector<int>{1, 2}, true, d.NHiddenItem + 2);
     }},
    {"hidden items shown", [](const Document& d, const GridLimits& l) {
       std::vector<int> hidden;
       // Collects every hidden item so that showing them all is a real change.
       for (int c = 1; c <= l.maxItem; ++c)
         if (d.ItemTable[static_cast<std::size_t>(c)].Hidden) hidden.push_back(c);
       return std::make_unique<SetItemsHiddenCommand>(hidden, false, 0);
     }},
    {"records sorted by two keys", [](const Document& d, const GridLimits&) {
       return std::make_unique<SortRecordsCommand>(
           std::vector<std::pair<int, SortMode>>{{2, SortMode::TextDescending}, {3, SortMode::NumericAscending}}, 1,
           d.NEntRec);
     }},
    {"items redefined: name, type and codes", [](const Document& d, const GridLimits&) {
       ItemDef a = d.ItemTable[2], b = d.ItemTable[4];
       a.Name = "体重'kg'";
       // Flipping the type guarantees a change whatever type the seed drew.
       a.Type = a.Type == ItemType::SaFree ? ItemType::Continuous : ItemType::SaFree;
       a.NCode = 3;
       a.Code(3) = {"x", "その他"};
       b.Name.clear();
       b.Missing = "-";
       return std::make_unique<SetItemDefsCommand>(std::vector<std::pair<int, ItemDef>>{{2, a}, {4, b}});
     }},
    {"file properties", [](const Document&, const GridLimits&) {
       return std::make_unique<SetFilePropertiesCommand>(FilePropertyData{"TALO", "NORMAL", "佐藤", {"x", "", "", ""}});
     }},
};

// Each case runs on a fresh copy of start. Apply must change it, Revert must restore it, a second
// Apply must reproduce the first result and a second Revert must restore it again, as undo
// followed by redo requires.
void ApplyRevertApply(const Document& start, const GridLimits& limits) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Document doc = start;
    auto command = c.make(doc, limits);
    command->Apply(doc);
    // Guards against a case that would pass trivially by changing nothing.
    EXPECT_FALSE(doc.SameAs(start)) << "the command changed nothing";
    const Document applied = doc;
    command->Revert(doc);
    EXPECT_TRUE(doc.SameAs(start));
    command->Apply(doc);
    EXPECT_TRUE(doc.SameAs(applied));
    command->Revert(doc);
    EXPECT_TRUE(doc.SameAs(start));
  }
}

TEST(DocCommands, RevertRestoresASmallDocument) {
  // Small limits keep the record, item and minimum-row edges close to the data; the full-size test
  // uses 9999, 512 and 50.
  const GridLimits limits{20, 8, 5};
  ApplyRevertApply(MakeDocument(limits, 6, 6, 1), limits);
}

TEST(DocCommands, RevertRestoresTheFirstRowsOfAFullSizeTable) {
  const GridLimits limits{9999, 512, 50};
  // 500 of 512 items and 120 records, past the 50-row minimum.
  ApplyRevertApply(MakeDocument(limits, 500, 120, 2), limits);
}

// Notice(true) describes the revert direction, so an insert reverts as a removal and a removal as
// an insert. A cell edit reports the rows and columns its edits span.
TEST(DocCommands, NoticesNameWhatEachDirectionTouches) {
  const GridLimits limits{20, 8, 5};
  InsertRecordsCommand insert(2, Rows(3, 8, "r"), limits);
  EXPECT_EQ(insert.Notice(false).kind, DocChange::Kind::RecordsInserted);
  EXPECT_EQ(insert.Notice(true).kind, DocChange::Kind::RecordsRemoved);
  EXPECT_EQ(insert.Notice(false).first, 2);
  // Three records inserted at 2 span rows 2 to 4.
  EXPECT_EQ(insert.Notice(false).last, 4);
  RemoveItemsCommand remove(2, 4, limits, ItemDef{});
  EXPECT_EQ(remove.Notice(false).kind, DocChange::Kind::ItemsRemoved);
  EXPECT_EQ(remove.Notice(true).kind, DocChange::Kind::ItemsInserted);
  SetCellsCommand cells({{3, 2, "a"}, {5, 6, "b"}}, limits);
  const DocChange c = cells.Notice(false);
  EXPECT_EQ(c.kind, DocChange::Kind::Cells);
  // The edits at (3, 2) and (5, 6) span rows 3 to 5 and columns 2 to 6.
  EXPECT_EQ(std::tie(c.first, c.last, c.col1, c.col2), std::make_tuple(3, 5, 2, 6));
}

TEST(DocCommands, RowCountKeepsOneEmptyRowUpToTheRecordLimit) {
  // rows = heading + max(minRows, records + 1), never past the record limit
  EXPECT_EQ(GridRowsFor(0, 50, 9999), 51);
  EXPECT_EQ(GridRowsFor(49, 50, 9999), 51);
  EXPECT_EQ(GridRowsFor(50, 50, 9999), 52);
  // 9,998 records need 9,999 record rows, or 10,000 with the heading.
  EXPECT_EQ(GridRowsFor(9998, 50, 9999), 10000);
  // 9,999 records reach the limit, so no empty row follows.
  EXPECT_EQ(GridRowsFor(9999, 50, 9999), 10000);
}


// A command that only reports a size, for the bounds of the history.
class SizedCommand : public DocCommand {
 public:
  // Apply writes id into NEntRec and Revert writes its negation, so a test can see which command
  // ran and in which direction.
  SizedCommand(int id, std::size_t bytes) : id_(id), bytes_(bytes) {}
  void Apply(Document& doc) override { doc.NEntRec = id_; }
  void Revert(Document& doc) override { doc.NEntRec = -id_; }
  DocChange Notice(bool) const override { return {}; }
  std::size_t Bytes() const override { return bytes_; }
  int Id() const { return id_; }

 private:
  int id_;
  std::size_t bytes_;
};

// 0 when nothing is left to undo or the next step is not a SizedCommand.
int NextUndoId(const CommandHistory& h) {
  auto* c = dynamic_cast<const SizedCommand*>(h.NextUndo());
  return c ? c->Id() : 0;
}

// The default history keeps 150 small steps; its 64 MB byte bound drops the oldest steps first.
TEST(CommandHistory, KeepsManyStepsAndDropsTheOldestBeyondItsBounds) {
  constexpr std::size_t kMb = std::size_t{1} << 20;
  CommandHistory h;  // the program's bounds
  for (int i = 1; i <= 150; ++i) h.Push(std::make_unique<SizedCommand>(i, 200));
  EXPECT_EQ(h.UndoCount(), 150u);

  // Ten steps of 10 MB: only what fits in 64 MB stays, the newest ones.
  for (int i = 1; i <= 10; ++i) h.Push(std::make_unique<SizedCommand>(1000 + i, 10 * kMb));
  // Six 10 MB steps make 60 MB and seven would make 70 MB. Dropping oldest first removes all 150
  // small steps before any large one, leaving 1005 to 1010.
  EXPECT_EQ(h.UndoCount(), 6u);
  EXPECT_EQ(NextUndoId(h), 1010);
  EXPECT_LE(h.Bytes(), 64 * kMb);

  // One step beyond the bound on its own stays undoable; all older go.
  h.Push(std::make_unique<SizedCommand>(2000, 100 * kMb));
  EXPECT_EQ(h.UndoCount(), 1u);
  Document doc;
  // PopUndo hands back the step, which then waits on the redo side.
  ASSERT_NE(h.PopUndo(), nullptr);
  EXPECT_FALSE(h.CanUndo());
  EXPECT_TRUE(h.CanRedo());
  DocCommand* redo = h.PopRedo();
  ASSERT_NE(redo, nullptr);
  redo->Apply(doc);
  EXPECT_EQ(doc.NEntRec, 2000);

  // A count bound drops by count.
  CommandHistory small(3);
  // A count bound of 3 keeps steps 3, 4 and 5 of five pushes.
  for (int i = 1; i <= 5; ++i) small.Push(std::make_unique<SizedCommand>(i, 1));
  EXPECT_EQ(small.UndoCount(), 3u);
  EXPECT_EQ(NextUndoId(small), 5);
  // A new step drops what could be redone.
  small.PopUndo();
  small.PopUndo();
  EXPECT_EQ(small.RedoCount(), 2u);
  // Pushing after two undos clears redo, leaving steps 3 and 9.
  small.Push(std::make_unique<SizedCommand>(9, 1));
  EXPECT_FALSE(small.CanRedo());
  EXPECT_EQ(small.UndoCount(), 2u);
}

// Bytes grows with what a command holds: removing 300 records of 40 items is reported at more than
// 300 × 40 bytes. A paste of 3 rows of 300 texts stays above 900 × 3 bytes before Apply and after
// Revert.
TEST(DocCommands, EveryCommandReportsWhatItHolds) {
  // A delete of records holds their texts; an insert of item columns the
  // columns it pushed out and the texts it brought.
  const GridLimits limits{9999, 512, 50};
  Document doc = MakeDocument(limits, 40, 300, 3);
  // A hide command for a single item serves as the small reference.
  const std::size_t small = SetItemsHiddenCommand({1}, true, 1).Bytes();
  RemoveRecordsCommand remove(1, 300, limits);
  remove.Apply(doc);
  EXPECT_GT(remove.Bytes(), 300u * 40u);
  remove.Revert(doc);
  InsertItemsCommand paste(2, 3, limits, Rows(3, 300, "c"));
  EXPECT_GT(paste.Bytes(), 900u * 3u);
  paste.Apply(doc);
  EXPECT_GT(paste.Bytes(), small);
  paste.Revert(doc);
  EXPECT_GT(paste.Bytes(), 900u * 3u);  // the columns, kept for redoing
}

}  // namespace
}  // namespace talo
