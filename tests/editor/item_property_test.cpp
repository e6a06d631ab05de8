// The item property dialog's rules: loading, the three table layouts, type
// changes, the code rows and their buttons, the apply with its heading and
// undo, moving between items, and the data range check.
#include "editor/ItemProperty.h"

#include <gtest/gtest.h>

#include <functional>

#include "EditorFixture.h"
#include "app/EditPath.h"
#include "app/Progress.h"
#include "data/DocCommands.h"
#include "data/DocumentLayout.h"
#include "editor/EditCommands.h"

namespace talo {
namespace {

using test::Item;
using test::PutRecords;

// Counts Changed calls. The dialog makes these when it reloads what it shows after the stored item
// changes underneath it.
struct CountingView : ItemPropertyView {
  int changed = 0;
  void Changed() override { ++changed; }
};

// Counts tablet window closes, which the KEMBO item dialog makes when it opens.
struct TabletUi : FakeUi {
  int tabletCloses = 0;
  void CloseTabletWindow() override { ++tabletCloses; }
};

// One complete app per test or case. The dialog is declared after app, ui and view because it is
// built from them.
struct Fixture {
  App app;
  TabletUi ui;
  CountingView view;
  ItemPropertyDialog dialog{app, ui, view};
  int menuItem = 0;  // what the menu entry chose

  explicit Fixture(const char* system = "TALO") {
    if (std::string(system) == "KEMBO") test::SetUpKembo(app, "/tmp/");
    else test::SetUpTalo(app, "/tmp/");
    // SOLK is the TALO setup cut to 48 items, with 49 grid columns (column 0 plus 48 items).
    if (std::string(system) == "SOLK") {
      app.Doc.FileProperty.SystemName = "SOLK";
      app.NMaxItem = 48;
      app.Doc.NEntItem = 48;
      app.Doc.Cells.SetCols(49);
    }
    app.FileOpened = true;
    // Column layout and the current cell (1, 1) are set after the system is chosen, so they use
    // that system's item limit.
    LayoutColumns(app.Doc, app.NMaxItem);
    app.View.SetCurrent(1, 1);
  }
  // Opens the dialog on `item` as the menu entry does (TALO: the grid's column).
  void OpenOn(int item) {
    // In TALO the menu entry takes the grid's current column as the item. KEMBO and SOLK ignore
    // it, as the opening test shows.
    app.View.SetCurrent(1, item);
    menuItem = ItemPropertyMenu(app, ui);
    ASSERT_GT(menuItem, 0);
    dialog.Open(menuItem);
  }
  const ItemDef& Def(int item) const { return app.Doc.ItemTable[static_cast<std::size_t>(item)]; }
  // Rows 1 to TableRows, so the blank entry row after the last code is included when the table has
  // one.
  std::vector<CodeRow> Rows() const {
    std::vector<CodeRow> rows;
    for (int r = 1; r <= dialog.TableRows(); ++r) rows.push_back(dialog.Row(r));
    return rows;
  }
  // Column 0 is the code cell and column 1 the label or value cell.
  void Type(int row, int col, const std::string& text) { dialog.CellEdited(row, col, text); }
  // Writes the codes straight into the stored item, not through the dialog. Only SA free codes get
  // code values. For example, SetCodes(6, SaFree, 2) gives {"c1", "L1"} and {"c2", "L2"}.
  void SetCodes(int item, int type, int n) {
    ItemDef& d = app.Doc.ItemTable[static_cast<std::size_t>(item)];
    d.Type = type;
    d.NCode = n;
    for (int k = 1; k <= n; ++k) d.Code(k) = {type == ItemType::SaFree ? "c" + std::to_string(k) : "", "L" + std::to_string(k)};
  }
};

// Stops at EditNCode, so the entry row's empty label is never included.
std::vector<std::string> Labels(const Fixture& f) {
  std::vector<std::string> out;
  for (int r = 1; r <= f.dialog.EditNCode(); ++r) out.push_back(f.dialog.Row(r).label);
  return out;
}

// ---- opening ---------------------------------------------------------------------

TEST(ItemProperty, OpensOnTheGridColumnInTaloAndOnTheFixedItemInKemboAndSolk) {
  Fixture talo;
  talo.OpenOn(3);
  // In TALO the dialog opens on the grid's column, item 3 (性別). Its SA規定 type is shown at list
  // index 2, one less than the type number.
  EXPECT_EQ(talo.menuItem, 3);
  EXPECT_EQ(talo.dialog.ItemNo(), 3);
  EXPECT_TRUE(talo.dialog.UpDownEnabled());
  EXPECT_EQ(talo.dialog.UpDownMax(), 512);
  EXPECT_EQ(talo.dialog.TypeList(),
            (std::vector<std::string>{"文字", "連続量", "SA規定", "SA自由", "MA数値", "MA◯×", "日付", "時間"}));
  EXPECT_EQ(talo.dialog.TypeIndex(), 2);
  EXPECT_EQ(talo.dialog.Name, "性別");
  EXPECT_EQ(talo.dialog.Missing, "9");

  Fixture kembo("KEMBO");
  // The tablet window is shown and its menu checked, so the test can see the dialog close it and
  // clear both.
  kembo.app.TabletShown = true;
  kembo.app.Menus[MenuId::KemboTablet].checked = true;
  kembo.OpenOn(2);  // the grid's column does not count
  // KEMBO always opens on item 7, whatever the grid column, and offers only the two SA types.
  EXPECT_EQ(kembo.dialog.ItemNo(), 7);
  EXPECT_EQ(kembo.dialog.Name, "作業");
  EXPECT_FALSE(kembo.dialog.UpDownEnabled());
  EXPECT_EQ(kembo.dialog.TypeList(), (std::vector<std::string>{"SA規定", "SA自由"}));
  EXPECT_EQ(kembo.dialog.TypeIndex(), 0);
  EXPECT_EQ(kembo.ui.tabletCloses, 1);
  EXPECT_FALSE(kembo.app.TabletShown);
  EXPECT_FALSE(kembo.app.Menus[MenuId::KemboTablet].checked);

  Fixture solk("SOLK");
  solk.OpenOn(10);
  // SOLK always opens on item 3.
  EXPECT_EQ(solk.dialog.ItemNo(), 3);
  EXPECT_FALSE(solk.dialog.UpDownEnabled());
  EXPECT_EQ(solk.dialog.TypeList().size(), 2u);

  Fixture none;
  // With no items entered, the menu entry picks no item and returns 0.
  none.app.Doc.NEntItem = 0;
  EXPECT_EQ(ItemPropertyMenu(none.app, none.ui), 0);
}

TEST(ItemProperty, EachTypeShowsItsTableLayoutAndControlStates) {
  struct Case {
    int type;
    CodeLayout layout;
    const char* heading0;
    bool minMax, meanSd, col0Editable;
  };
  // Range types show fixed minimum, maximum and interval rows. Numbered types show their own code
  // numbers. Only SA free lets column 0 be edited. Mean and SD apply only to continuous and the
  // two SA types, and min/max apply to everything except the MA types.
  const Case cases[] = {
      {ItemType::Text, CodeLayout::Range, "項目", true, false, false},
      {ItemType::Continuous, CodeLayout::Range, "項目", true, true, false},
      {ItemType::SaFixed, CodeLayout::Numbered, "コード", true, true, false},
      {ItemType::SaFree, CodeLayout::Free, "コード", true, true, true},
      {ItemType::MaNumeric, CodeLayout::Numbered, "コード", false, false, false},
      {ItemType::MaMark, CodeLayout::Numbered, "コード", false, false, false},
      {ItemType::Date, CodeLayout::Range, "項目", true, false, false},
      {ItemType::Time, CodeLayout::Range, "項目", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Fixture f;
    if (IsRangeType(c.type)) {
      ItemDef& d = f.app.Doc.ItemTable[6];
      d = Item("範囲", c.type, "");
      // Range values are shown trimmed, so " 0 " appears as "0".
      d.Code(1).CodeValue = " 0 ";
      d.Code(2).CodeValue = "100";
    } else {
      f.SetCodes(6, c.type, 2);
    }
    f.OpenOn(6);
    const ItemPropertyDialog& d = f.dialog;
    EXPECT_EQ(d.Layout(), c.layout);
    EXPECT_EQ(d.Heading()[0], c.heading0);
    EXPECT_EQ(d.MinMaxEnabled(), c.minMax);
    EXPECT_EQ(d.MeanSdEnabled(), c.meanSd);
    EXPECT_EQ(d.CellEditable(1, 0), c.col0Editable);
    EXPECT_TRUE(d.CellEditable(1, 1));
    if (c.layout == CodeLayout::Range) {
      EXPECT_EQ(d.Heading()[1], "値");
      EXPECT_EQ(f.Rows(), (std::vector<CodeRow>{{"最小値", "0"}, {"最大値", "100"}, {"区間幅", ""}}));
      EXPECT_EQ(d.EditNCode(), 3);
      EXPECT_FALSE(d.ButtonEnabled(CodeButton::Add));
    } else {
      EXPECT_EQ(d.Heading()[1], "コード名");
      // Numbered codes are shown as the code number followed by two spaces, right aligned. Free
      // codes show their own code value.
      const std::string c1 = c.layout == CodeLayout::Free ? "c1" : "1  ", c2 = c.layout == CodeLayout::Free ? "c2" : "2  ";
      EXPECT_EQ(f.Rows(), (std::vector<CodeRow>{{c1, "L1"}, {c2, "L2"}, {"", ""}}));
      EXPECT_EQ(d.CodeRightAligned(), c.layout == CodeLayout::Numbered);
      EXPECT_TRUE(d.ButtonEnabled(CodeButton::Add));
      EXPECT_TRUE(d.ButtonEnabled(CodeButton::Del));
      EXPECT_TRUE(d.ButtonEnabled(CodeButton::Copy));
      EXPECT_FALSE(d.ButtonEnabled(CodeButton::Paste));  // the copy buffer is empty
    }
  }
  // A coded item without codes: only the entry row, no code button.
  Fixture f;
  f.SetCodes(6, ItemType::SaFixed, 0);
  f.OpenOn(6);
  EXPECT_EQ(f.dialog.TableRows(), 1);
  EXPECT_FALSE(f.dialog.ButtonEnabled(CodeButton::Add));
}

// ---- type changes ---------------------------------------------------------------

TEST(ItemProperty, SaFixedToSaFreeAndBackConvertsCodesAndLabels) {
  Fixture f;
  f.app.Doc.ItemTable[6] = Item("x", ItemType::SaFixed, "", {"A", "B"});
  f.OpenOn(6);
  // Selecting rows 1 to 2 and copying fills the code copy buffer, which the type change must then
  // empty.
  f.dialog.SetCurrentRow(1, 2);
  f.dialog.CodeCopy();
  ASSERT_EQ(f.dialog.CodeClip().size(), 2u);
  f.dialog.ChooseType(3);  // SA自由
  EXPECT_EQ(f.dialog.EditType(), ItemType::SaFree);
  EXPECT_EQ(f.dialog.Layout(), CodeLayout::Free);
  // Going from SA規定 to SA自由, the numbers become the code values "1" and "2", and the labels stay.
  EXPECT_EQ(f.Rows(), (std::vector<CodeRow>{{"1", "A"}, {"2", "B"}, {"", ""}}));
  EXPECT_TRUE(f.dialog.CodeClip().empty());
  f.dialog.ChooseType(2);  // SA規定
  // Going back to numbered codes, each code value is put in front of its label with a slash, so
  // code 1 "A" becomes label "1/A".
  EXPECT_EQ(f.Rows(), (std::vector<CodeRow>{{"1  ", "1/A"}, {"2  ", "2/B"}, {"", ""}}));
  // Free codes of their own: the code goes in front of the label.
  f.dialog.ChooseType(3);
  f.Type(1, 0, "M");
  f.Type(1, 1, "male");
  f.dialog.ChooseType(2);
  EXPECT_EQ(f.dialog.Row(1).label, "M/male");
  // Nothing reached the item before an apply.
  EXPECT_EQ(f.Def(6).Type, ItemType::SaFixed);
  EXPECT_EQ(f.Def(6).Code(1).CodeLabel, "A");
}

TEST(ItemProperty, TypeChangesRebuildOrKeepTheTable) {
  struct Case {
    const char* what;
    int from, to;
    bool kept;     // the table and the copy buffer stay as they were
    int nCode;     // EditNCode afterwards
    int rows;      // table rows afterwards
  };
  // Changing within a layout (range to range, numbered to numbered) keeps the table and the copy
  // buffer. Changing between layouts rebuilds the table with empty labels and empties the buffer:
  // three range rows, or no codes and only the entry row.
  const Case cases[] = {
      {"range to range", ItemType::Continuous, ItemType::Date, true, 3, 3},
      {"numbered to numbered", ItemType::SaFixed, ItemType::MaMark, true, 2, 3},
      {"coded to range", ItemType::MaNumeric, ItemType::Text, false, 3, 3},
      {"range to coded", ItemType::Time, ItemType::SaFree, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    if (IsRangeType(c.from)) {
      f.app.Doc.ItemTable[6] = Item("x", c.from, "");
      f.app.Doc.ItemTable[6].Code(1).CodeValue = "5";
    } else {
      f.SetCodes(6, c.from, 2);
    }
    f.OpenOn(6);
    const std::vector<CodeRow> before = f.Rows();
    if (!IsRangeType(c.from)) f.dialog.CodeCopy();
    const std::size_t clip = f.dialog.CodeClip().size();
    // ChooseType takes the list index, which is the type number minus one.
    f.dialog.ChooseType(c.to - 1);
    EXPECT_EQ(f.dialog.EditType(), c.to);
    EXPECT_EQ(f.dialog.TypeIndex(), c.to - 1);
    EXPECT_EQ(f.dialog.EditNCode(), c.nCode);
    EXPECT_EQ(f.dialog.TableRows(), c.rows);
    if (c.kept) {
      EXPECT_EQ(f.Rows(), before);
      EXPECT_EQ(f.dialog.CodeClip().size(), clip);
    } else {
      EXPECT_TRUE(f.dialog.CodeClip().empty());
      for (int r = 1; r <= f.dialog.TableRows(); ++r) EXPECT_EQ(f.dialog.Row(r).label, "");
    }
  }
}

TEST(ItemProperty, ChangingTheTypeClearsTheStatisticsExceptWithinAKind) {
  Fixture f;
  PutRecords(f.app, {{"", "170"}, {"", "180"}});
  f.OpenOn(2);
  // Only the first answer is used by the single question.
  f.ui.answers = {Answer::Yes, Answer::Yes};
  f.dialog.CheckDataRange();
  EXPECT_EQ(f.dialog.Statistics().validN, "2");
  // Continuous and text share the range table, so the statistics from the check stay. Moving to a
  // coded table resets them to empty.
  f.dialog.ChooseType(0);  // 連続量 to 文字: the same range table
  EXPECT_EQ(f.dialog.Statistics().validN, "2");
  f.dialog.ChooseType(2);  // to SA規定: a new table
  EXPECT_EQ(f.dialog.Statistics(), RangeStatistics{});
}

// ---- the code table ---------------------------------------------------------------

TEST(ItemProperty, TypingIntoTheEntryRowAddsACodeAndEmptyingTheLastDropsIt) {
  Fixture f;
  f.OpenOn(3);  // 男, 女
  // Typing a label into entry row 3 adds code 3 with the next number and a new entry row below it.
  f.Type(3, 1, "不明");
  EXPECT_EQ(f.dialog.EditNCode(), 3);
  EXPECT_EQ(f.Rows(), (std::vector<CodeRow>{{"1  ", "男"}, {"2  ", "女"}, {"3  ", "不明"}, {"", ""}}));
  f.Type(4, 1, "  ");  // a blank label makes no code
  EXPECT_EQ(f.dialog.EditNCode(), 3);
  // Emptying the label of the last code drops that code and its entry row takes its place.
  // Emptying a label in the middle keeps the code.
  f.Type(3, 1, "");
  EXPECT_EQ(f.Rows(), (std::vector<CodeRow>{{"1  ", "男"}, {"2  ", "女"}, {"", ""}}));
  f.Type(1, 1, "");  // a blank code in the middle stays
  EXPECT_EQ(f.dialog.EditNCode(), 2);
  EXPECT_EQ(f.dialog.Row(1).code, "1  ");

  // Free codes: either cell makes the code; both blank drop the last one.
  Fixture g;
  g.SetCodes(6, ItemType::SaFree, 1);
  g.OpenOn(6);
  g.Type(2, 0, "x");
  EXPECT_EQ(g.dialog.EditNCode(), 2);
  EXPECT_EQ(g.dialog.Row(2), (CodeRow{"x", ""}));
  // The last free code's only non-blank cell is emptied, so the code is dropped. TableRows stays
  // 2, one code plus the entry row.
  g.Type(2, 0, "");
  EXPECT_EQ(g.dialog.EditNCode(), 1);
  EXPECT_EQ(g.dialog.TableRows(), 2);
}

TEST(ItemProperty, AFullCodeTableHasNoEntryRowAndRefusesInsertAndPaste) {
  for (const char* how : {"typing", "insert", "paste"}) {
    SCOPED_TRACE(how);
    // A KEMBO item holds at most 20 codes. Each of the three ways takes the item from 19 codes to
    // 20, and at 20 the entry row is gone.
    Fixture f("KEMBO");  // 20 codes at most
    f.SetCodes(7, ItemType::SaFixed, 19);
    f.OpenOn(7);
    if (std::string(how) == "typing") {
      f.Type(20, 1, "最後");
    } else if (std::string(how) == "insert") {
      f.dialog.SetCurrentRow(5, 5);
      f.dialog.CodeAdd();
    } else {
      f.dialog.SetCurrentRow(1, 1);
      f.dialog.CodeCopy();
      f.dialog.CodePaste();
    }
    EXPECT_EQ(f.dialog.EditNCode(), 20);
    EXPECT_EQ(f.dialog.TableRows(), 20);
    EXPECT_EQ(f.dialog.Row(20).code, "20  ");
    // At 20 codes the insert and the paste are refused with a warning each. The copy in between
    // raises no message.
    f.dialog.SetCurrentRow(3, 3);
    f.dialog.CodeAdd();
    f.dialog.CodeCopy();
    f.dialog.CodePaste();
    EXPECT_EQ(f.ui.Messages(), (std::vector<std::string>{
                                   "Message[Warning] 挿入エラー: 最大コード数20を越えるので挿入できません",
                                   "Message[Warning] 貼り付けエラー: 最大コード数20を越えるので貼り付けできません"}));
    EXPECT_EQ(f.dialog.EditNCode(), 20);
    // Emptying the last code brings the entry row back.
    f.Type(20, 1, "");
    EXPECT_EQ(f.dialog.EditNCode(), 19);
    EXPECT_EQ(f.dialog.TableRows(), 20);
  }
}

TEST(ItemProperty, PastingThreeRowsAtCodeTwoOfFive) {
  Fixture f;
  f.SetCodes(6, ItemType::SaFixed, 5);
  f.SetCodes(7, ItemType::SaFixed, 3);
  f.OpenOn(7);
  // The selection runs from row 3 up to row 1. The copy still takes codes 1 to 3 in table order.
  f.dialog.SetCurrentRow(3, 1);  // selected upwards
  f.dialog.CodeCopy();
  EXPECT_EQ(f.dialog.CodeClip(), (std::vector<CodeRow>{{"1  ", "L1"}, {"2  ", "L2"}, {"3  ", "L3"}}));
  f.dialog.MoveTo(6);  // the copy buffer goes along
  ASSERT_EQ(f.dialog.ItemNo(), 6);
  f.dialog.SetCurrentRow(2, 2);
  EXPECT_TRUE(f.dialog.ButtonEnabled(CodeButton::Paste));
  // Pasting at code 2 of 5 inserts the three copied labels before it, giving 8 codes. All codes
  // are renumbered 1 to 8, and the current row stays on the first pasted row.
  f.dialog.CodePaste();
  EXPECT_EQ(f.dialog.EditNCode(), 8);
  EXPECT_EQ(Labels(f), (std::vector<std::string>{"L1", "L1", "L2", "L3", "L2", "L3", "L4", "L5"}));
  for (int r = 1; r <= 8; ++r) EXPECT_EQ(f.dialog.Row(r).code, std::to_string(r) + "  ");
  EXPECT_EQ(f.dialog.CodeCurRow(), 2);
  EXPECT_EQ(f.dialog.CodeClip().size(), 3u);  // it can be pasted again

  // Into free codes the copied texts come as they are.
  Fixture g;
  g.SetCodes(6, ItemType::SaFree, 2);
  g.OpenOn(6);
  g.dialog.SetCurrentRow(1, 1);
  g.dialog.CodeCopy();
  // Pasting at the entry row appends the copied rows after the last code, keeping their code and
  // label texts unchanged.
  g.dialog.SetCurrentRow(3, 3);  // the entry row: appended
  g.dialog.CodePaste();
  EXPECT_EQ(g.Rows(), (std::vector<CodeRow>{{"c1", "L1"}, {"c2", "L2"}, {"c1", "L1"}, {"", ""}}));
}

TEST(ItemProperty, InsertDeleteAndCopyWorkOnTheSelectedRows) {
  Fixture f;
  f.SetCodes(6, ItemType::MaNumeric, 5);
  f.OpenOn(6);
  f.dialog.SetCurrentRow(2, 2);
  // Inserting at row 2 puts a blank code before old code 2. Old codes 2 to 5 move down, and the
  // new last code is numbered 6.
  f.dialog.CodeAdd();
  EXPECT_EQ(Labels(f), (std::vector<std::string>{"L1", "", "L2", "L3", "L4", "L5"}));
  EXPECT_EQ(f.dialog.Row(6).code, "6  ");
  f.dialog.SetCurrentRow(7, 7);  // the entry row: no insert there
  f.dialog.CodeAdd();
  EXPECT_EQ(f.dialog.EditNCode(), 6);

  // Deleting the rows 5 to the entry row removes codes 5 and 6, without a question.
  f.dialog.SetCurrentRow(7, 5);
  f.dialog.CodeDel();
  EXPECT_EQ(Labels(f), (std::vector<std::string>{"L1", "", "L2", "L3"}));
  EXPECT_EQ(f.dialog.TableRows(), 5);
  EXPECT_EQ(f.dialog.CodeCurRow(), 5);
  EXPECT_TRUE(f.ui.log.empty());
  f.dialog.SetCurrentRow(5, 5);  // only the entry row: nothing
  f.dialog.CodeDel();
  EXPECT_EQ(f.dialog.EditNCode(), 4);
  // Deleting codes 1 to 2 leaves L2 and L3, renumbered from 1, with the current row on 1.
  f.dialog.SetCurrentRow(1, 2);
  f.dialog.CodeDel();
  EXPECT_EQ(Labels(f), (std::vector<std::string>{"L2", "L3"}));
  EXPECT_EQ(f.dialog.Row(1).code, "1  ");
  EXPECT_EQ(f.dialog.CodeCurRow(), 1);

  // A selected entry row is copied as an empty row.
  f.dialog.SetCurrentRow(2, 3);
  f.dialog.CodeCopy();
  EXPECT_EQ(f.dialog.CodeClip(), (std::vector<CodeRow>{{"2  ", "L3"}, {"", ""}}));

  // Deleting every code leaves the entry row, and the buttons go off.
  f.dialog.SetCurrentRow(1, 2);
  f.dialog.CodeDel();
  EXPECT_EQ(f.dialog.EditNCode(), 0);
  EXPECT_EQ(f.dialog.TableRows(), 1);
  EXPECT_FALSE(f.dialog.ButtonEnabled(CodeButton::Paste));
}

// ---- apply -------------------------------------------------------------------------

TEST(ItemProperty, AnUndoWhileOpenShowsTheRestoredItemSoThatDecideDoesNotStoreTheOldOne) {
  Fixture f;
  PutRecords(f.app, {{"a", "170"}});
  // Item 2 (身長) is edited, applied, and then the apply is undone while the dialog stays open.
  f.OpenOn(2);
  const std::string original = f.dialog.Name;
  const Document before = f.app.Doc;
  f.dialog.Name = "体重";
  ASSERT_TRUE(f.dialog.Apply());
  const int told = f.view.changed;

  // The undo changes the stored item, so the dialog reloads it and calls Changed. A later apply
  // then finds nothing to store and records no history.
  ASSERT_TRUE(UndoCommand(f.app, f.ui));
  EXPECT_EQ(f.dialog.Name, original);
  EXPECT_GT(f.view.changed, told);
  EXPECT_TRUE(f.dialog.Apply());  // 決定 again: nothing to store
  EXPECT_TRUE(f.app.Doc.SameAs(before));
  EXPECT_FALSE(f.app.History.CanUndo());

  // Hiding the column changes nothing the dialog shows: what was typed stays.
  f.dialog.Name = "途中";
  // ItemHidden changes only the hidden flag, which the dialog does not show. So it does not
  // reload, and the typed name survives.
  f.app.View.SetCurrent(1, 2);
  EditCommandsView edits;
  ItemHidden(f.app, f.ui, edits);
  EXPECT_TRUE(f.Def(2).Hidden);
  EXPECT_EQ(f.dialog.Name, "途中");
}

TEST(ItemProperty, ApplyReplacesQuotesAndRewritesTheHeadingAsOneUndoableChange) {
  Fixture f;
  PutRecords(f.app, {{"a", "170"}, {"b", "999"}});
  f.OpenOn(2);
  const Document before = f.app.Doc;
  f.dialog.Name = "  体重\"kg\" ";
  f.dialog.Comment = "\"朝\"に測る";
  f.dialog.Missing = " -1 ";
  // Changing to 文字 keeps the range table, so the typed " 100 " becomes the stored minimum value,
  // trimmed.
  f.dialog.ChooseType(0);  // 文字
  f.Type(1, 1, " 100 ");
  EXPECT_TRUE(f.dialog.Apply());
  const ItemDef& d = f.Def(2);
  // Applying trims names, comments and missing values, and turns double quotes into single quotes.
  // The column heading is rebuilt as number, ")" and name.
  EXPECT_EQ(d.Name, "体重'kg'");
  EXPECT_EQ(d.Comment, "'朝'に測る");
  EXPECT_EQ(d.Missing, "-1");
  EXPECT_EQ(d.NotAppl, "999");
  EXPECT_EQ(d.Type, ItemType::Text);
  EXPECT_EQ(d.MinValue(), "100");
  EXPECT_EQ(f.app.Doc.Cells.Text(0, 2), "2)体重'kg'");
  // The text type aligns its column left. Existing cell values such as "999" stay as they were.
  EXPECT_EQ(f.app.Doc.Cells.ColAlign(2), CellAlign::Left);
  EXPECT_EQ(f.app.Doc.Cells.Text(2, 2), "999");  // values are never converted
  EXPECT_EQ(f.dialog.Name, "体重'kg'");
  EXPECT_TRUE(f.app.Modified);
  // All of the apply's changes (definition, heading, alignment) form one history entry, so one
  // undo restores the whole earlier document.
  EXPECT_EQ(f.app.History.UndoCount(), 1u);
  EXPECT_EQ(f.app.View.Col(), 2);

  ASSERT_TRUE(UndoCommand(f.app, f.ui));
  EXPECT_TRUE(f.app.Doc.SameAs(before));
  ASSERT_TRUE(RedoCommand(f.app, f.ui));
  EXPECT_EQ(f.app.Doc.Cells.Text(0, 2), "2)体重'kg'");

  // A blank name heads the column with its number alone.
  f.dialog.Name = " ";
  EXPECT_TRUE(f.dialog.Apply());
  EXPECT_EQ(f.app.Doc.Cells.Text(0, 2), "2");
}

TEST(ItemProperty, ApplySetsModifiedOnlyWhenSomethingChanged) {
  struct Case {
    const char* what;
    std::function<void(Fixture&)> edit;
    bool changes;
  };
  // The edited values are compared with the stored item. Blanks that trimming removes, and edits
  // undone before the apply (a code added then dropped, a type changed there and back), count as
  // no change. A change between two numbered types does count.
  const Case cases[] = {
      {"nothing", [](Fixture&) {}, false},
      {"blanks around the name", [](Fixture& f) { f.dialog.Name = " 性別  "; }, false},
      {"a label", [](Fixture& f) { f.Type(2, 1, "女性"); }, true},
      {"a code added", [](Fixture& f) { f.Type(3, 1, "他"); }, true},
      {"a code added and dropped again", [](Fixture& f) { f.Type(3, 1, "他"); f.Type(3, 1, ""); }, false},
      {"the type there and back", [](Fixture& f) { f.dialog.ChooseType(4); f.dialog.ChooseType(2); }, false},
      {"numbered to numbered", [](Fixture& f) { f.dialog.ChooseType(4); }, true},
      {"not applicable", [](Fixture& f) { f.dialog.NotAppl = "8"; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.OpenOn(3);
    c.edit(f);
    EXPECT_TRUE(f.dialog.Apply());
    EXPECT_EQ(f.app.Modified, c.changes);
    EXPECT_EQ(f.app.History.UndoCount(), c.changes ? 1u : 0u);
    // Applying moves the grid's current column to the dialog's item even when nothing was stored.
    EXPECT_EQ(f.app.View.Col(), 3);  // the grid's column follows all the same
  }
}

TEST(ItemProperty, CodedApplyStoresCodesAndFreeCodesMustNotBeBlank) {
  Fixture f;
  f.app.Doc.ItemTable[6] = Item("x", ItemType::Continuous, "");
  f.app.Doc.ItemTable[6].Code(1).CodeValue = "0";
  f.OpenOn(6);
  // Continuous to SA自由 rebuilds the table with no codes. Code 1 gets " M " (stored trimmed) and 男,
  // and code 2 gets only a label.
  f.dialog.ChooseType(3);  // SA自由
  f.Type(1, 0, " M ");
  f.Type(1, 1, "男");
  f.Type(2, 1, "女");  // no code
  EXPECT_EQ(f.dialog.EditNCode(), 2);
  // A free code with a blank code value refuses the whole apply with a critical message. Nothing
  // reaches the item and Modified stays clear.
  EXPECT_FALSE(f.dialog.Apply());
  EXPECT_EQ(f.ui.Messages(), std::vector<std::string>{"Message[Critical] コード設定エラー: 空白コードは認められません"});
  EXPECT_EQ(f.Def(6).Type, ItemType::Continuous);
  EXPECT_FALSE(f.app.Modified);
  f.Type(2, 0, "F");
  EXPECT_TRUE(f.dialog.Apply());
  const ItemDef& d = f.Def(6);
  EXPECT_EQ(d.Type, ItemType::SaFree);
  EXPECT_EQ(d.NCode, 2);
  EXPECT_EQ(d.Code(1), (CodeEntry{"M", "男"}));
  EXPECT_EQ(d.Code(2), (CodeEntry{"F", "女"}));
  // For coded items the first code's value also goes into the place that range types use for the
  // minimum.
  EXPECT_EQ(d.MinValue(), "M");  // the range values' place holds the code

  // Numbered codes keep no code values; the range values' places are emptied.
  f.dialog.ChooseType(2);
  EXPECT_TRUE(f.dialog.Apply());
  EXPECT_EQ(f.Def(6).Code(1), (CodeEntry{"", "M/男"}));
  EXPECT_EQ(f.Def(6).Code(3).CodeValue, "");
}

TEST(ItemProperty, DecideClosesOnlyTheFixedItemDialogsAndResetDropsEdits) {
  Fixture kembo("KEMBO");
  kembo.OpenOn(7);
  // Numbered codes become free codes with their numbers as code values. That is why code 2 stores
  // "2" with its label 運搬.
  kembo.dialog.ChooseType(1);  // SA自由: the numbers become codes
  kembo.Type(1, 0, " ");
  // Decide first applies. On a refused apply it returns false and the dialog stays open.
  EXPECT_FALSE(kembo.dialog.Decide());  // a blank code: refused, stays open
  kembo.Type(1, 0, "P");
  kembo.dialog.Name = "作業内容";
  EXPECT_TRUE(kembo.dialog.Decide());
  EXPECT_EQ(kembo.Def(7).Type, ItemType::SaFree);
  EXPECT_EQ(kembo.Def(7).Code(2), (CodeEntry{"2", "運搬"}));
  EXPECT_EQ(kembo.Def(7).Name, "作業内容");
  EXPECT_EQ(kembo.app.Doc.Cells.Text(0, 7), "7)作業内容");

  Fixture talo;
  talo.OpenOn(1);
  talo.dialog.Name = "名前";
  // TALO's Decide applies the name but returns false, so the dialog stays open. KEMBO's returned
  // true.
  EXPECT_FALSE(talo.dialog.Decide());
  EXPECT_EQ(talo.Def(1).Name, "名前");
  talo.dialog.Name = "もう一度";
  talo.dialog.ChooseType(6);
  // Reset reloads the stored item, dropping the typed name and the type choice after the last
  // apply.
  talo.dialog.Reset();
  EXPECT_EQ(talo.dialog.Name, "名前");
  EXPECT_EQ(talo.dialog.EditType(), ItemType::Text);
}

TEST(ItemProperty, UpDownAppliesFirstAndStaysWhenTheApplyFails) {
  Fixture f;
  f.OpenOn(3);
  f.dialog.Name = "性";
  // MoveTo applies the pending edit before moving. The stored item 3 gets the new name, and the
  // dialog and the grid column move to item 4.
  f.dialog.MoveTo(4);
  EXPECT_EQ(f.Def(3).Name, "性");
  EXPECT_EQ(f.dialog.ItemNo(), 4);
  EXPECT_EQ(f.dialog.Name, "検査日");
  EXPECT_EQ(f.app.View.Col(), 4);

  // A date changed to SA自由 has no codes. A label typed without a code makes the next apply fail,
  // so MoveTo stays on item 4 with the edits kept.
  f.dialog.ChooseType(3);  // SA自由 from a date: no codes yet
  f.Type(1, 1, "ラベルだけ");
  f.dialog.MoveTo(5);
  EXPECT_EQ(f.dialog.ItemNo(), 4);
  EXPECT_EQ(f.dialog.EditType(), ItemType::SaFree);  // the edits stay
  EXPECT_EQ(f.Def(4).Type, ItemType::Date);
  // Item numbers outside 1 to 512 are ignored.
  f.dialog.MoveTo(0);  // item 0 is never edited
  f.dialog.MoveTo(513);
  EXPECT_EQ(f.dialog.ItemNo(), 4);
}

TEST(ItemProperty, TheDialogKeepsToItsItemWhenItemsAreInsertedOrRemoved) {
  Fixture f;
  f.OpenOn(4);
  f.dialog.Name = "未決定";
  // Inserting two items at item 2 moves the dialog's item 4 to 6. The typed name is kept because
  // the item itself did not change.
  Execute(f.app, f.ui, std::make_unique<InsertItemsCommand>(2, 2, LimitsOf(f.app)));
  EXPECT_EQ(f.dialog.ItemNo(), 6);
  EXPECT_EQ(f.dialog.Name, "未決定");
  // Removing items 7 to 9 lies after item 6, so the dialog's item number stays and its edits still
  // apply to 検査日.
  Execute(f.app, f.ui, std::make_unique<RemoveItemsCommand>(7, 9, LimitsOf(f.app), ItemDef{}));
  EXPECT_EQ(f.dialog.ItemNo(), 6);
  EXPECT_TRUE(f.dialog.Apply());
  EXPECT_EQ(f.Def(6).Name, "未決定");
  EXPECT_EQ(f.Def(6).Type, ItemType::Date);
  // Its own item removed: the dialog shows what took the place.
  Execute(f.app, f.ui, std::make_unique<RemoveItemsCommand>(5, 6, LimitsOf(f.app), ItemDef{}));
  EXPECT_EQ(f.dialog.ItemNo(), 5);
  EXPECT_EQ(f.dialog.Name, f.Def(5).Name);
  EXPECT_GT(f.view.changed, 0);
}

// ---- data range check --------------------------------------------------------------

TEST(ItemProperty, RangeCheckStatisticsInSinglePrecision) {
  struct Case {
    const char* what;
    int type;  // shown in the dialog
    std::vector<std::string> values;
    RangeStatistics expected;
  };
  // Statistics are count, minimum, maximum, mean and SD. The SD divides by n - 1: for 1 to 4 that
  // is sqrt(5/3) = 1.290994. The missing value, empty cells and non-numbers are skipped, and
  // blanks around a number are trimmed.
  const Case cases[] = {
      {"1 to 4", ItemType::Continuous, {"1", "2", "3", "4"}, {"4", "1", "4", "2.5", "1.290994"}},
      {"missing, empty and refused values left out", ItemType::Continuous,
       {"10", "999", "", "abc", " 30 "}, {"2", "10", "30", "20", "14.14214"}},
      {"one value", ItemType::Continuous, {"-0.5"}, {"1", "-0.5", "-0.5", "-0.5", "0"}},
      {"numbers compare as numbers", ItemType::Continuous, {"9", "10", "100"}, {"3", "9", "100", "39.66667", "52.25259"}},
      {"nothing valid", ItemType::Continuous, {"999", ""}, {"0", "", "", "", ""}},
      {"shown as text: the least and greatest text", ItemType::Text, {"9", "10", "100"}, {"3", "10", "9", "", ""}},
      {"multiple answers only count, empty ones too", ItemType::MaNumeric, {"1", "", "999"}, {"2", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    std::vector<std::vector<std::string>> rows;
    // Each value goes into item 2 of its own record.
    for (const auto& v : c.values) rows.push_back({"", v});
    PutRecords(f.app, rows);
    f.OpenOn(2);  // 身長, continuous, missing "999"
    // The check uses the type chosen in the dialog, not the stored continuous type. So 文字 compares
    // texts, where "10" sorts before "9". The MA types only count non-missing records, empty ones
    // included.
    f.dialog.ChooseType(c.type - 1);
    f.ui.answers = {Answer::Yes};
    f.dialog.CheckDataRange();
    EXPECT_EQ(f.dialog.Statistics(), c.expected);
    EXPECT_EQ(f.ui.log.front(), "Ask[YesNo,Yes,Question] データ範囲チェック: データ範囲のチェックを開始してよろしいですか");
  }
}

TEST(ItemProperty, RangeCheckOfDatesAndCodes) {
  Fixture f;
  // Item 3 holds codes and item 4 dates in several spellings. 2004/4/31 is not a real date and "x"
  // is not a code.
  PutRecords(f.app, {{"", "", "2", "2004.4.3"}, {"", "", "1", "1999/12/31"}, {"", "", "9", "2004/4/31"},
                     {"", "", "x", "20050304"}});
  f.OpenOn(4);  // 検査日
  f.ui.answers = {Answer::Yes};
  f.dialog.CheckDataRange();
  // The earliest and the latest valid date, in canonical form.
  EXPECT_EQ(f.dialog.Statistics(), (RangeStatistics{"3", "1999/12/31", "2005/03/04", "", ""}));
  EXPECT_FALSE(f.dialog.MeanSdEnabled());

  f.dialog.MoveTo(3);  // 性別: codes 1 and 2, missing 9
  f.ui.answers = {Answer::Yes};
  f.dialog.CheckDataRange();
  // Of 性別's values 2, 1, 9 and x, only codes 1 and 2 count. The missing 9 and the unknown x are
  // left out.
  EXPECT_EQ(f.dialog.Statistics(), (RangeStatistics{"2", "1", "2", "1.5", "0.7071068"}));
}

TEST(ItemProperty, RangeCheckAsksShowsProgressAndStopsOnAbort) {
  Fixture f;
  PutRecords(f.app, {{"", "1"}, {"", "2"}, {"", "3"}});
  f.OpenOn(2);
  // Answering No runs nothing: the statistics stay empty and no events are processed.
  f.ui.answers = {Answer::No};
  f.dialog.CheckDataRange();
  EXPECT_EQ(f.dialog.Statistics(), RangeStatistics{});
  EXPECT_EQ(f.ui.processEventsCalls, 0);

  f.ui.answers = {Answer::Yes};
  f.dialog.CheckDataRange();
  // Events are processed once after each of the three records.
  EXPECT_EQ(f.ui.processEventsCalls, 3);  // after each record
  const RangeStatistics done = f.dialog.Statistics();
  EXPECT_EQ(done.validN, "3");

  f.app.Doc.Cells.SetText(1, 2, "100");
  f.ui.answers = {Answer::Yes};
  // Events are counted across runs. The 5th call falls on the second record of this run, so the
  // abort stops the check early.
  f.ui.onProcessEvents = [&] { if (f.ui.processEventsCalls == 5) RequestAbort(f.app); };
  f.dialog.CheckDataRange();
  // An aborted check leaves the previous run's statistics in place.
  EXPECT_EQ(f.dialog.Statistics(), done);  // the boxes stay
  EXPECT_EQ(f.ui.processEventsCalls, 5);

  Fixture empty;
  empty.OpenOn(2);
  // With no records the check returns without asking.
  empty.dialog.CheckDataRange();
  EXPECT_TRUE(empty.ui.log.empty());
}

}  // namespace
}  // namespace talo
