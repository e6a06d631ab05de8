/*
 * Tests the item and record editing commands (delete, insert, copy, paste, clear and hide) on a
 * document shown through a DataWindow. OpenTalo and OpenKembo build the document with the test
 * helpers and fill it with "r-c" texts. Shown then clears Modified, so later checks see only the
 * command's change. Each command takes the app, a FakeUi and a CommandView. The FakeUi answers
 * questions from its queued answers and logs every question and message. The CommandView records
 * what the command told the grid. Select sets the current cell and the far end of the selection
 * before each command.
 */
#include "editor/EditCommands.h"

#include <gtest/gtest.h>

#include "app/EditPath.h"
#include "editor/DataWindow.h"
#include "editor/EditorFixture.h"
#include "support/TempDir.h"

namespace talo {
namespace {

// Records each callback so a test can check them: the last caption, every layout mode and posture
// line in call order, and how often the item information was refreshed.
struct CommandView : EditCommandsView {
  std::string caption;
  std::vector<std::string> layouts, postures;
  int itemInfo = 0;
  void SetCaption(std::string_view c) override { caption = c; }
  void ShowItemInfo() override { ++itemInfo; }
  // Joins the four posture texts with commas, so a posture drawn with every part blank reads
  // "-,-,-,-".
  void DrawPosture(std::string_view b, std::string_view a, std::string_view l, std::string_view w) override {
    postures.push_back(std::string(b) + "," + std::string(a) + "," + std::string(l) + "," + std::string(w));
  }
  void Layout(std::string_view mode) override { layouts.push_back(std::string(mode)); }
};

// Records of `n` rows; cell (r, c) of items 1..8 holds "r-c".
std::vector<std::vector<std::string>> Records(int n) {
  // Column 0 of the grid holds record numbers, so after PutRecords grid cell (r, c) shows "r-c"
  // for items 1 to 8.
  std::vector<std::vector<std::string>> rows;
  for (int r = 1; r <= n; ++r) {
    std::vector<std::string> row;
    for (int c = 1; c <= 8; ++c) row.push_back(std::to_string(r) + "-" + std::to_string(c));
    rows.push_back(row);
  }
  return rows;
}

class EditCommandsTest : public ::testing::Test {
 protected:
  // Replaces items 6 to 8 of the standard setup with a continuous item whose missing value is
  // "999", an SA free item with codes A1/B2, and a text item. This happens before the records are
  // put and the grid is shown, so headings and alignment follow these definitions.
  void OpenTalo(int records) {
    test::SetUpTalo(app, dir.Path());
    app.Doc.ItemTable[6] = test::Item("体重", ItemType::Continuous, "999");
    app.Doc.ItemTable[7] = test::Item("部署", ItemType::SaFree, "", {"営業", "製造"});
    app.Doc.ItemTable[7].Code(1).CodeValue = "A1";
    app.Doc.ItemTable[7].Code(2).CodeValue = "B2";
    app.Doc.ItemTable[8] = test::Item("備考", ItemType::Text, "");
    test::PutRecords(app, Records(records));
    Shown();
  }
  void OpenKembo(int records) {
    test::SetUpKembo(app, dir.Path());
    test::PutRecords(app, Records(records));
    Shown();
  }
  // Marks a file as open, lets the window lay out the loaded grid, and then clears Modified.
  // Showing the grid must not count as an edit for the Modified checks.
  void Shown() {
    app.DataFilePath = dir.File("a.crd");
    app.FileOpened = true;
    window.ShowLoadedGrid();
    app.Modified = false;
  }
  // The grid's current cell (row, col) with the selection reaching (rowSel, colSel).
  void Select(int row, int col, int rowSel, int colSel) {
    app.View.SetCurrent(row, col);
    app.View.SetSelection(rowSel, colSel);
  }
  void Select(int row, int col) { Select(row, col, row, col); }
  std::string Cell(int r, int c) const { return app.Doc.Cells.TextCopy(r, c); }
  // Reads column 0 of rows 1 to NEntRec + 1. The last entry is therefore the row after the last
  // record, which must have no number.
  std::vector<std::string> RecordNumbers() const {
    std::vector<std::string> numbers;
    for (int r = 1; r <= app.Doc.NEntRec + 1; ++r) numbers.push_back(Cell(r, 0));
    return numbers;
  }

  // Members are built in declaration order, so app, ui and windowView must come before window,
  // which holds references to them.
  TempDir dir;
  App app;
  FakeUi ui;
  test::RecordingView windowView;
  DataWindow window{app, ui, windowView};
  CommandView view;
};

// ---- items ----------------------------------------------------------------

TEST_F(EditCommandsTest, DeletingItemsShiftsDefinitionsAndCellsAndFreesTheLast) {
  // Item 510 is named and given data so the test can check that items far past the deleted range
  // also move left by the deleted count.
  OpenTalo(3);
  app.Doc.ItemTable[510].Name = "末尾";
  app.Doc.Cells.SetText(2, 510, "x");
  // This deletes items 3 to 5, three items: 体重 moves from 6 to 3, 部署 from 7 to 4, 備考 from 8 to 5,
  // and 末尾 from 510 to 507.
  Select(2, 5, 1, 3);  // the ends come in either order
  // Only a Yes answer deletes; the question offers Yes, No and Cancel with No as the default.
  ui.answers = {Answer::Yes};
  DelItem(app, ui, view);

  ASSERT_EQ(ui.log, std::vector<std::string>{"Ask[YesNoCancel,No,Question] 項目削除: 第3～5項目を削除してよろしいですか"});
  EXPECT_EQ(app.Doc.ItemTable[3].Name, "体重");
  EXPECT_EQ(app.Doc.ItemTable[3].Missing, "999");
  EXPECT_EQ(app.Doc.ItemTable[4].Name, "部署");
  EXPECT_EQ(app.Doc.ItemTable[4].Code(2).CodeValue, "B2");
  EXPECT_EQ(app.Doc.ItemTable[4].Code(2).CodeLabel, "製造");
  EXPECT_EQ(app.Doc.ItemTable[507].Name, "末尾");
  EXPECT_EQ(Cell(2, 507), "x");
  EXPECT_EQ(Cell(2, 3), "2-6");
  EXPECT_EQ(Cell(3, 5), "3-8");
  EXPECT_EQ(Cell(2, 2), "2-2");
  EXPECT_EQ(Cell(0, 3), "3)体重");
  EXPECT_EQ(Cell(0, 6), "6");
  EXPECT_EQ(Cell(0, 507), "507)末尾");
  // The three item slots freed at the end of the table get the default definition: unnamed,
  // continuous, width 1000, no codes, right aligned, no data, and the bare item number as heading.
  for (int k : {510, 511, 512}) {
    SCOPED_TRACE(k);
    const ItemDef& freed = app.Doc.ItemTable[static_cast<std::size_t>(k)];
    EXPECT_TRUE(freed.Name.empty());
    EXPECT_EQ(freed.Type, ItemType::Continuous);
    EXPECT_EQ(freed.Width, 1000);
    EXPECT_EQ(freed.NCode, 0);
    EXPECT_EQ(app.Doc.Cells.ColWidth(k), 1000);
    EXPECT_EQ(app.Doc.Cells.ColAlign(k), CellAlign::Right);
    EXPECT_EQ(Cell(2, k), "");
    EXPECT_EQ(Cell(0, k), std::to_string(k));
  }
  EXPECT_EQ(app.Doc.Cells.ColAlign(1), CellAlign::Left);
  // The grid keeps 513 columns, column 0 plus items 1 to 512, so deleting never shrinks the table.
  EXPECT_EQ(app.Doc.Cells.Cols(), 513);
  EXPECT_TRUE(app.Modified);
  EXPECT_EQ(view.itemInfo, 1);
  EXPECT_EQ(view.caption, "データ入力・編集  [3レコード]");
}

// No and Cancel must both leave the items, the records and Modified untouched, and each call still
// asks exactly once.
TEST_F(EditCommandsTest, DeleteQuestionsNameTheRangeAndOnlyYesDeletes) {
  OpenTalo(2);
  Select(1, 4);
  for (Answer answer : {Answer::No, Answer::Cancel}) {
    ui.answers = {answer};
    DelItem(app, ui, view);
  }
  // Selects records 1 to 2 in column 1 for the record delete question.
  Select(1, 1, 2, 1);
  for (Answer answer : {Answer::No, Answer::Cancel}) {
    ui.answers = {answer};
    DelRec(app, ui, view);
  }
  EXPECT_EQ(ui.log, (std::vector<std::string>{
                        "Ask[YesNoCancel,No,Question] 項目削除: 第4項目を削除してよろしいですか",
                        "Ask[YesNoCancel,No,Question] 項目削除: 第4項目を削除してよろしいですか",
                        "Ask[YesNoCancel,No,Question] レコード削除: 第1～2レコードを削除してよろしいですか",
                        "Ask[YesNoCancel,No,Question] レコード削除: 第1～2レコードを削除してよろしいですか",
                    }));
  EXPECT_EQ(app.Doc.ItemTable[4].Name, "検査日");
  EXPECT_EQ(Cell(2, 4), "2-4");
  EXPECT_EQ(app.Doc.NEntRec, 2);
  EXPECT_FALSE(app.Modified);
}

TEST_F(EditCommandsTest, InsertingAnItemPutsABlankColumnBeforeTheCurrentOne) {
  OpenTalo(2);
  Select(2, 2);
  // Inserting an item asks nothing. The blank item goes at the current column 2 and every later
  // item moves one column right.
  InsItem(app, ui, view);
  EXPECT_TRUE(ui.log.empty());
  EXPECT_TRUE(app.Doc.ItemTable[2].Name.empty());
  EXPECT_EQ(Cell(1, 2), "");
  EXPECT_EQ(Cell(0, 2), "2");
  EXPECT_EQ(app.Doc.ItemTable[3].Name, "身長");
  EXPECT_EQ(Cell(1, 3), "1-2");
  EXPECT_EQ(Cell(0, 3), "3)身長");
  EXPECT_EQ(app.Doc.ItemTable[8].Code(1).CodeValue, "A1");  // 部署 moved with its code values
  EXPECT_EQ(Cell(2, 9), "2-8");
  EXPECT_EQ(app.Doc.Cells.ColAlign(3), CellAlign::Right);
  EXPECT_EQ(app.Doc.Cells.ColAlign(2), CellAlign::Left);  // the former last item: a blank text item
  EXPECT_EQ(app.Doc.Cells.ColWidth(3), app.Doc.ItemTable[3].Width);
  EXPECT_TRUE(app.Modified);
  EXPECT_EQ(view.itemInfo, 1);
}

// Inserting an item pushes item 512 out of the table, so it is refused when that item has a name
// or any non-blank cell. A cell of spaces counts as unused.
TEST_F(EditCommandsTest, InsertingAnItemIsRefusedWhenTheLastColumnIsInUse) {
  struct Case {
    const char* what;
    std::string name, cell;
  };
  for (const Case& c : {Case{"named", "最後", ""}, Case{"data", "", "5"}, Case{"blank data is unused", "", "  "}}) {
    SCOPED_TRACE(c.what);
    // ui is shared by all cases, so its log is cleared before each case reopens the document.
    ui.log.clear();
    OpenTalo(2);
    app.Doc.ItemTable[512].Name = c.name;
    app.Doc.Cells.SetText(2, 512, c.cell);
    Select(1, 1);
    InsItem(app, ui, view);
    bool inUse = !c.name.empty() || c.cell == "5";
    if (inUse) {
      EXPECT_EQ(ui.log, std::vector<std::string>{"Message[Warning] 項目挿入エラー: 最大項目数512を越えるので挿入できません"});
      EXPECT_EQ(app.Doc.ItemTable[1].Name, "氏名");
      EXPECT_EQ(Cell(1, 1), "1-1");
      EXPECT_FALSE(app.Modified);
    } else {
      EXPECT_TRUE(ui.log.empty());
      EXPECT_EQ(Cell(1, 2), "1-1");
    }
  }
}

TEST_F(EditCommandsTest, ItemCommandsBelongToTheGeneralSystemOnly) {
  // Any system name but KEMBO and SOLK is the general system.
  struct Case {
    const char* system;
    bool general;
  } cases[] = {{"KEMBO", false}, {"SOLK", false}, {"TALO", true}, {"調査2025", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    // SOLK and the free-form name use the TALO setup with only the system name changed. So the
    // system name alone decides whether the item commands act.
    if (std::string(c.system) == "KEMBO") OpenKembo(2);
    else OpenTalo(2);
    app.Doc.FileProperty.SystemName = c.system;
    ui.log.clear();
    Select(1, 3);
    InsItem(app, ui, view);
    // In the general system the blank item inserted at 3 empties cell (1, 3). The delete with Yes
    // then removes it and brings "1-3" back. Otherwise neither command acts and no question is
    // asked.
    EXPECT_EQ(Cell(1, 3), c.general ? "" : "1-3");
    EXPECT_EQ(app.Modified, c.general);
    ui.answers = {Answer::Yes};
    DelItem(app, ui, view);
    EXPECT_EQ(Cell(1, 3), "1-3");
    EXPECT_EQ(ui.log.size(), c.general ? 1u : 0u);  // the delete question
  }
}

// ---- records ----------------------------------------------------------------

TEST_F(EditCommandsTest, InsertingARecordAddsAnEmptyRowBeforeTheCurrentOne) {
  OpenTalo(10);
  // Inserts before record 3. The inserted row stays truly empty and every later record moves down
  // one row and is renumbered.
  Select(3, 2);
  InsRec(app, ui, view);
  EXPECT_EQ(app.Doc.NEntRec, 11);
  EXPECT_EQ(Cell(3, 1), "");
  EXPECT_EQ(Cell(3, 2), "");  // empty, not the missing-value text
  EXPECT_EQ(Cell(4, 1), "3-1");
  EXPECT_EQ(Cell(11, 8), "10-8");
  EXPECT_EQ(RecordNumbers(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", ""}));
  EXPECT_EQ(app.Doc.Cells.Rows(), 51);
  EXPECT_EQ(view.caption, "データ入力・編集  [11レコード]");
  EXPECT_TRUE(app.Modified);

  // The empty row after the last record takes no insertion.
  app.Modified = false;
  // With 11 records, row 12 is the new-record row.
  Select(12, 2);
  InsRec(app, ui, view);
  EXPECT_EQ(app.Doc.NEntRec, 11);
  EXPECT_FALSE(app.Modified);
}

TEST_F(EditCommandsTest, InsertingARecordAtTheLimitIsRefused) {
  OpenTalo(3);
  // With the limit equal to the 3 records present, one more record would pass it, so the insert is
  // refused with a warning and nothing moves.
  app.NMaxRec = 3;
  Select(1, 1);
  InsRec(app, ui, view);
  EXPECT_EQ(ui.log, std::vector<std::string>{"Message[Warning] 挿入エラー: 最大レコード数3を越えるので挿入できません"});
  EXPECT_EQ(app.Doc.NEntRec, 3);
  EXPECT_EQ(Cell(1, 1), "1-1");
}

TEST_F(EditCommandsTest, DeletingRecordsStopsAtTheLastRecord) {
  OpenTalo(10);
  // Rows 8 to 12 are selected, but only records 8 to 10 exist. The question names 8 to 10, and the
  // current row ends on record 7, the new last record.
  Select(12, 3, 8, 3);
  ui.answers = {Answer::Yes};
  DelRec(app, ui, view);
  EXPECT_EQ(ui.log, std::vector<std::string>{"Ask[YesNoCancel,No,Question] レコード削除: 第8～10レコードを削除してよろしいですか"});
  EXPECT_EQ(app.Doc.NEntRec, 7);
  EXPECT_EQ(app.View.Row(), 7);
  EXPECT_EQ(app.View.Row(), 7);
  EXPECT_EQ(Cell(7, 1), "7-1");
  EXPECT_EQ(Cell(8, 0), "");
  EXPECT_EQ(Cell(8, 1), "");  // the row after the last record stays empty
  EXPECT_EQ(view.caption, "データ入力・編集  [7レコード]");

  ui.log.clear();
  // Rows 11 to 14 all lie past the 7 remaining records, so nothing is asked and nothing is
  // deleted.
  Select(11, 1, 14, 1);
  DelRec(app, ui, view);
  EXPECT_TRUE(ui.log.empty());
  EXPECT_EQ(app.Doc.NEntRec, 7);
}

TEST_F(EditCommandsTest, DeletingRecordsInTheMiddleRenumbersTheRest) {
  // Deleting records 2 to 4 of 60 leaves 57. Old record 5 becomes record 2 and old record 60
  // becomes record 57, and the numbers in column 0 follow.
  OpenTalo(60);
  Select(2, 1, 4, 1);
  ui.answers = {Answer::Yes};
  DelRec(app, ui, view);
  EXPECT_EQ(app.Doc.NEntRec, 57);
  EXPECT_EQ(app.Doc.Cells.Rows(), 59);
  EXPECT_EQ(Cell(2, 1), "5-1");
  EXPECT_EQ(Cell(2, 0), "2");
  EXPECT_EQ(Cell(57, 0), "57");
  EXPECT_EQ(Cell(57, 1), "60-1");
  EXPECT_EQ(Cell(58, 0), "");
  EXPECT_EQ(app.View.Row(), 2);
}

TEST_F(EditCommandsTest, KemboDeletingEveryRecordLeavesTheFirstTime) {
  OpenKembo(3);
  // Record 2 gets a value first, so the posture drawn after the delete must come from the emptied
  // row, not from leftover data.
  app.Doc.Cells.SetText(2, 2, "3");
  Select(1, 2, 3, 2);
  ui.answers = {Answer::Yes};
  DelRec(app, ui, view);
  EXPECT_EQ(app.Doc.NEntRec, 0);
  EXPECT_EQ(app.View.Row(), 1);
  EXPECT_EQ(Cell(1, 1), "00:00:00");
  // With no records left, row 1 becomes the new-record row. KEMBO fills it with a zero time in
  // item 1 and "-" in the other items, and it has no record number.
  EXPECT_EQ(Cell(1, 2), "-");  // the new-record row under the cursor
  EXPECT_EQ(Cell(1, 0), "");
  EXPECT_EQ(view.postures, std::vector<std::string>{"-,-,-,-"});
  EXPECT_EQ(view.caption, "データ入力・編集  [0レコード]");
}

// ---- copy and paste ---------------------------------------------------------

TEST_F(EditCommandsTest, CopyTakesTheSelectedBlockAndEnablesPaste) {
  OpenTalo(5);
  // Records 2 to 3 and items 4 to 6 are selected. The buffer keeps one list per item, each holding
  // the selected records in order.
  Select(3, 6, 2, 4);
  CopyRec(app, ui);
  EXPECT_EQ(app.CopyBuf.NCopyRec(), 2);
  EXPECT_EQ(app.CopyBuf.NCopyItem(), 3);
  EXPECT_EQ(app.CopyBuf.columns, (std::vector<std::vector<std::string>>{{"2-4", "3-4"}, {"2-5", "3-5"}, {"2-6", "3-6"}}));
  EXPECT_TRUE(app.Menus[MenuId::PasteRec].enabled);
  EXPECT_TRUE(app.Menus[MenuId::ToolPaste].enabled);
  EXPECT_FALSE(app.Modified);
}

TEST_F(EditCommandsTest, BlockPasteOverwritesCellsAndCanBeRepeated) {
  OpenTalo(10);
  Select(2, 4, 3, 6);
  CopyRec(app, ui);
  // The copied block is two records by three items. At records 5 and 9 it overwrites items 1 to 3
  // in place. At record 10 only one record is left below, so that paste is refused.
  for (int row : {5, 9, 10}) {
    Select(row, 1);
    PasteRec(app, ui, view);
  }
  EXPECT_EQ(Cell(5, 1), "2-4");
  EXPECT_EQ(Cell(6, 3), "3-6");
  EXPECT_EQ(Cell(5, 4), "5-4");
  EXPECT_EQ(app.Doc.NEntRec, 10);
  EXPECT_EQ(ui.log, std::vector<std::string>{"Message[Warning] 貼付エラー: レコード位置が不適切で貼付できません"});
  EXPECT_EQ(Cell(9, 1), "2-4");  // the last two records take two rows
  EXPECT_EQ(Cell(10, 1), "3-4");  // the refused paste at record 10 left it
  EXPECT_EQ(Cell(10, 3), "3-6");
  EXPECT_EQ(Cell(11, 1), "");

  ui.log.clear();
  // A three-item block at item 511 would reach item 513, past the 512 items, so it is refused.
  Select(1, 511);
  PasteRec(app, ui, view);
  EXPECT_EQ(ui.log, std::vector<std::string>{"Message[Warning] 貼付エラー: 項目位置が不適切で貼付できません"});
  EXPECT_EQ(Cell(1, 511), "");
}

TEST_F(EditCommandsTest, WholeRecordsArePastedBeforeTheCurrentRecord) {
  OpenTalo(10);
  // Selecting every item of records 1 to 2 copies whole records. These are inserted before the
  // current record rather than overwriting it.
  Select(1, 1, 2, 512);
  CopyRec(app, ui);
  Select(5, 3);
  PasteRec(app, ui, view);
  EXPECT_EQ(app.Doc.NEntRec, 12);
  EXPECT_EQ(Cell(5, 1), "1-1");
  EXPECT_EQ(Cell(6, 8), "2-8");
  EXPECT_EQ(Cell(7, 1), "5-1");
  EXPECT_EQ(Cell(12, 1), "10-1");
  EXPECT_EQ(Cell(12, 0), "12");
  EXPECT_EQ(Cell(13, 0), "");
  EXPECT_EQ(view.caption, "データ入力・編集  [12レコード]");
  EXPECT_TRUE(app.Modified);
}

TEST_F(EditCommandsTest, WholeRecordsPastedOnTheNewRecordRowLeaveNoTextsBehind) {
  OpenTalo(3);
  // RecNew fills the new-record row with each item's missing-value text, as "999" in item 2 shows.
  window.RecNew();  // row 4 prefilled with the missing-value texts
  ASSERT_EQ(Cell(4, 2), "999");
  Select(1, 1, 1, 512);
  CopyRec(app, ui);
  Select(4, 2);
  PasteRec(app, ui, view);
  // The pasted record takes over row 4 as record 4. The row after it, now the new-record row, must
  // hold none of the missing-value texts.
  EXPECT_EQ(app.Doc.NEntRec, 4);
  EXPECT_EQ(Cell(4, 1), "1-1");
  EXPECT_EQ(Cell(4, 0), "4");
  EXPECT_EQ(Cell(5, 2), "");
  EXPECT_EQ(Cell(5, 3), "");
}

TEST_F(EditCommandsTest, WholeRecordsBeyondTheRecordLimitAreRefused) {
  OpenTalo(3);
  // The 3 records plus the 2 pasted ones would exceed the limit of 4, so the whole paste is
  // refused.
  app.NMaxRec = 4;
  Select(1, 1, 2, 512);
  CopyRec(app, ui);
  Select(2, 1);
  PasteRec(app, ui, view);
  EXPECT_EQ(ui.log, std::vector<std::string>{"Message[Warning] 貼付エラー: 最大レコード数4を越えるので挿入できません"});
  EXPECT_EQ(app.Doc.NEntRec, 3);
  EXPECT_EQ(Cell(2, 1), "2-1");
}

TEST_F(EditCommandsTest, WholeItemColumnsArePastedAsNewItems) {
  OpenTalo(3);
  // Every record of items 1 to 2 is selected, so whole item columns are copied. They are inserted
  // as two new items before item 3, and old item 3 (性別) moves to 5.
  Select(1, 1, 3, 2);
  CopyRec(app, ui);
  Select(2, 3);
  PasteRec(app, ui, view);
  EXPECT_TRUE(ui.log.empty());
  EXPECT_EQ(Cell(1, 3), "1-1");
  EXPECT_EQ(Cell(3, 4), "3-2");
  EXPECT_TRUE(app.Doc.ItemTable[3].Name.empty());  // only cell texts are pasted
  EXPECT_EQ(app.Doc.ItemTable[5].Name, "性別");
  EXPECT_EQ(Cell(1, 5), "1-3");
  EXPECT_EQ(Cell(0, 5), "5)性別");
  EXPECT_EQ(app.Doc.NEntRec, 3);
  EXPECT_EQ(view.itemInfo, 1) << "the item information shows the new item";
}

TEST_F(EditCommandsTest, WholeItemColumnsThatDoNotFitAreRefused) {
  struct Case {
    const char* what;
    int at;
    bool lastNamed;
  };
  // Pasting two new items needs item 512 to be free and the paste point to leave room for both. At
  // item 512 the second item would be item 513.
  for (const Case& c : {Case{"the last item is in use", 3, true}, Case{"past the end of the table", 512, false}}) {
    SCOPED_TRACE(c.what);
    ui.log.clear();
    OpenTalo(3);
    if (c.lastNamed) app.Doc.ItemTable[512].Name = "最後";
    Select(1, 1, 3, 2);
    CopyRec(app, ui);
    Select(1, c.at);
    PasteRec(app, ui, view);
    EXPECT_EQ(ui.log, std::vector<std::string>{"Message[Warning] 貼付エラー: 最大項目数512を越えるので挿入できません"});
    // Cell (1, 3) keeps "1-3" because nothing moved. Cell (1, 512) was already empty.
    EXPECT_EQ(Cell(1, c.at), c.at == 3 ? "1-3" : "");
    EXPECT_FALSE(app.Modified);
  }
}

// ---- clearing ----------------------------------------------------------------

// Delete: every selected cell of a record gets what an emptied cell gets;
// rows below the last record are left alone; one change, taken back whole.
TEST_F(EditCommandsTest, DeleteClearsTheSelectedCellsOfRecordsAsOneChange) {
  OpenTalo(3);
  const Document before = app.Doc;
  // Rows 2 to 9 and items 1 to 3 are selected, but only records 2 and 3 exist, so only those rows
  // change.
  Select(9, 3, 2, 1);  // from below the records up to record 2, items 1 to 3
  ClearCells(app, ui, view);
  struct Case {
    int row, col;
    const char* text;
  } cases[] = {
      {2, 1, ""}, {2, 2, "999"}, {2, 3, "9"}, {3, 1, ""}, {3, 2, "999"}, {3, 3, "9"},  // emptied by type
      {1, 1, "1-1"}, {2, 4, "2-4"},  // outside the selection
      {4, 2, ""}, {9, 3, ""},        // no records
  };
  for (const Case& c : cases) EXPECT_EQ(Cell(c.row, c.col), c.text) << c.row << "," << c.col;
  EXPECT_EQ(app.Doc.NEntRec, 3);
  EXPECT_TRUE(app.Modified);
  EXPECT_TRUE(ui.log.empty());
  EXPECT_EQ(app.History.UndoCount(), 1u);
  ASSERT_TRUE(UndoCommand(app, ui));
  EXPECT_TRUE(app.Doc.SameAs(before));
  // Cells that already hold what clearing gives make no change.
  app.History.Clear();
  Select(3, 2);
  ClearCells(app, ui, view);
  // The second clear finds record 3's item 2 already holding "999". So it records no change, and
  // only the first clear is in the history.
  ClearCells(app, ui, view);
  EXPECT_EQ(app.History.UndoCount(), 1u);
}

TEST_F(EditCommandsTest, DeleteInKemboJudgesTheActionCategoryAgain) {
  OpenKembo(2);
  for (int r = 1; r <= 2; ++r) {
    // Items 2 to 5 get "1" and item 6 gets a category, so that clearing some of them shows whether
    // item 6 is judged again.
    for (int c = 2; c <= 5; ++c) app.Doc.Cells.SetText(r, c, "1");
    app.Doc.Cells.SetText(r, 6, "AC1");
  }
  // Clears items 3 to 4 of record 1. The recomputed item 6 goes into the same single history
  // entry.
  Select(1, 3, 1, 4);  // arms and legs of record 1
  ClearCells(app, ui, view);
  EXPECT_EQ(Cell(1, 3), "-");
  EXPECT_EQ(Cell(1, 4), "-");
  EXPECT_EQ(Cell(1, 6), "-") << "no category without the codes";
  EXPECT_EQ(Cell(2, 6), "AC1");
  EXPECT_EQ(app.History.UndoCount(), 1u);
}

// ---- hiding -----------------------------------------------------------------

TEST_F(EditCommandsTest, HidingCountsEachItemOnceAndShowAllBringsThemBack) {
  OpenTalo(2);
  Select(1, 2);
  // Hiding an already hidden item does not count it again, but each call still asks the view for a
  // layout.
  ItemHidden(app, ui, view);
  ItemHidden(app, ui, view);
  EXPECT_EQ(app.Doc.NHiddenItem, 1);
  // Selects items 3 to 4, so three items are hidden in all. The grid column of item k is column k,
  // so column 5 stays shown.
  Select(1, 4, 1, 3);
  ItemHidden(app, ui, view);
  EXPECT_EQ(app.Doc.NHiddenItem, 3);
  EXPECT_TRUE(app.Doc.ItemTable[3].Hidden);
  EXPECT_TRUE(app.Doc.Cells.ColHidden(4));
  EXPECT_FALSE(app.Doc.Cells.ColHidden(5));
  EXPECT_TRUE(app.Modified);
  EXPECT_TRUE(app.Menus[MenuId::AllItemDisp].enabled);
  // Each of the three ItemHidden calls asked for one layout with an empty mode.
  EXPECT_EQ(view.layouts, (std::vector<std::string>{"", "", ""}));

  AllItemDisp(app, ui, view);
  EXPECT_EQ(app.Doc.NHiddenItem, 0);
  for (int c : {2, 3, 4}) {
    EXPECT_FALSE(app.Doc.ItemTable[static_cast<std::size_t>(c)].Hidden);
    EXPECT_FALSE(app.Doc.Cells.ColHidden(c));
  }
  EXPECT_EQ(view.layouts.back(), "all");
  EXPECT_FALSE(app.Menus[MenuId::AllItemDisp].enabled);

  view.layouts.clear();
  // With nothing hidden, showing all items again does no layout.
  AllItemDisp(app, ui, view);
  EXPECT_TRUE(view.layouts.empty());
}

TEST_F(EditCommandsTest, DeletingAHiddenItemKeepsTheHiddenCountRight) {
  OpenTalo(2);
  Select(1, 2);
  // Items 2 and 6 are hidden. Deleting item 2 moves item 6 to 5, and the count drops from 2 to 1.
  ItemHidden(app, ui, view);
  Select(1, 6);
  ItemHidden(app, ui, view);
  Select(1, 2);
  ui.answers = {Answer::Yes};
  DelItem(app, ui, view);
  EXPECT_EQ(app.Doc.NHiddenItem, 1);
  EXPECT_TRUE(app.Doc.ItemTable[5].Hidden);
  EXPECT_TRUE(app.Doc.Cells.ColHidden(5));
  // Column 6 now holds old item 7, which was never hidden.
  EXPECT_FALSE(app.Doc.Cells.ColHidden(6));
}

}  // namespace
}  // namespace talo
