/*
 * Drives DataWindow over the editor fixture's document. It covers loading a grid with headings and
 * record numbers, and the new-record row below the last record, which is prefilled with
 * missing-value texts and becomes a record on commit. It also covers validation on commit, record
 * navigation, column widths, KEMBO time stepping and action-category judging, item info text, the
 * close questions and the window layout sums. Tests fill App, show it with ShowLoadedGrid, act
 * through MoveTo and CommitEdit as a user would, then inspect cells, App fields and what
 * RecordingView and FakeUi captured.
 */
#include "editor/DataWindow.h"

#include <gtest/gtest.h>

#include "data/DocumentLayout.h"
#include "editor/EditorFixture.h"
#include "posture/AcTable.h"
#include "platform/Text.h"
#include "support/TempDir.h"

namespace talo {
namespace {

using test::RecordingView;

class DataWindowTest : public ::testing::Test {
 protected:
  // Each call rebuilds the item table and the cell store, so a test can reopen the file to start
  // from a fresh state.
  void OpenTalo(std::vector<std::vector<std::string>> records = {}) {
    test::SetUpTalo(app, dir.Path());
    test::PutRecords(app, records);
    Shown();
  }
  void OpenKembo(std::vector<std::vector<std::string>> records = {}) {
    test::SetUpKembo(app, dir.Path());
    test::PutRecords(app, records);
    // An empty KEMBO file gets a start time of 00:00:00 in its new-record row.
    if (app.Doc.NEntRec == 0) app.Doc.Cells.SetText(1, 1, "00:00:00");
    Shown();
  }
  // The file is marked open and unmodified before the grid is built, so any later Modified comes
  // from the test's own edits.
  void Shown() {
    app.DataFilePath = dir.File("a.crd");
    app.FileOpened = true;
    app.Modified = false;
    window.ShowLoadedGrid();
  }
  // Types `text` into (row, col) as the user would: move there, commit.
  bool Type(int row, int col, std::string text) {
    // MoveTo may move the cursor elsewhere, for example to item 2 of the new-record row, so the
    // commit goes to where the view ended up rather than to (row, col).
    window.MoveTo(row, col);
    return window.CommitEdit(app.View.Row(), app.View.Col(), text);
  }
  std::string Cell(int r, int c) const { return app.Doc.Cells.TextCopy(r, c); }

  TempDir dir;
  App app;
  FakeUi ui;
  RecordingView view;
  DataWindow window{app, ui, view};
};

TEST_F(DataWindowTest, LoadedGridShowsHeadingsNumbersAndStartsInTheNewRecordRow) {
  OpenTalo({{"山田", "170"}, {"鈴木", "160"}});
  EXPECT_EQ(Cell(0, 0), "No.");
  EXPECT_EQ(Cell(0, 2), "2)身長");
  EXPECT_EQ(Cell(0, 7), "7");
  EXPECT_EQ(Cell(2, 0), "2");
  EXPECT_EQ(Cell(3, 0), "");
  // 51 rows are the heading row plus the 50 record rows the grid keeps while there are fewer
  // records. Row 3's empty number marks it as the new-record row, and column 7's heading is only
  // its number because that item is blank.
  EXPECT_EQ(app.Doc.Cells.Rows(), 51);
  EXPECT_EQ(app.Doc.Cells.ColAlign(1), CellAlign::Left);
  EXPECT_EQ(app.Doc.Cells.ColAlign(2), CellAlign::Right);
  EXPECT_EQ(view.caption, "データ入力・編集  [1/2レコード]");
  EXPECT_EQ(view.info, "1)氏名, 型:文字, 欠損:(空白)\r\n");

  OpenTalo();  // no records: row 1 is the new-record row, prefilled
  EXPECT_EQ(Cell(1, 2), "999");
  EXPECT_EQ(Cell(1, 3), "9");
  EXPECT_EQ(Cell(1, 0), "");
}

TEST_F(DataWindowTest, TypingIntoTheEmptyRowMakesANewRecord) {
  OpenTalo({{"山田", "170"}});
  ui.log.clear();
  // Typing at (2,1) lands on (2,2). The full-width digits are stored as the number 160.
  ASSERT_TRUE(Type(2, 1, "１６０"));  // entering the row moves on to item 2
  EXPECT_EQ(app.Doc.NEntRec, 2);
  EXPECT_EQ(Cell(2, 0), "2");
  EXPECT_EQ(Cell(2, 2), "160");
  EXPECT_EQ(Cell(2, 3), "9") << "the rest of the new record holds the missing-value texts";
  EXPECT_EQ(Cell(2, 1), "");
  EXPECT_TRUE(app.Modified);
  EXPECT_EQ(view.caption, "データ入力・編集  [2/2レコード]");
  EXPECT_EQ(app.Doc.Cells.Rows(), 51) << "below 50 records the grid keeps its 50 record rows";
}

// Leaving the row without a commit empties its prefilled cells and leaves both the record count
// and Modified unchanged.
TEST_F(DataWindowTest, LeavingTheNewRecordRowWithoutACommitClearsIt) {
  OpenTalo({{"山田", "170"}});
  window.MoveTo(2, 3);
  EXPECT_EQ(app.View.Col(), 2) << "entering the new-record row jumps to item 2";
  EXPECT_EQ(Cell(2, 3), "9");
  window.MoveTo(1, 1);
  EXPECT_EQ(Cell(2, 2), "");
  EXPECT_EQ(Cell(2, 3), "");
  EXPECT_EQ(app.Doc.NEntRec, 1);
  EXPECT_FALSE(app.Modified);
}

TEST_F(DataWindowTest, AClickFarBelowLandsInTheNewRecordRowAtItemTwo) {
  OpenTalo({{"山田", "170"}, {"鈴木", "160"}});
  // With two records, a click at row 40 is pulled up to row 3, the new-record row, at item 2. The
  // caption then counts it as record 3 of 2.
  auto [row, col] = window.MoveTo(40, 4);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, 2);
  EXPECT_EQ(Cell(3, 2), "999");
  EXPECT_EQ(Cell(40, 2), "");
  EXPECT_EQ(app.View.Row(), 3);
  EXPECT_EQ(view.caption, "データ入力・編集  [3/2レコード]");
}

// With 49 records the 50th goes into row 50. From then on each new record adds one grid row so an
// empty row stays below: 52 rows after 50 records, 53 after 51.
TEST_F(DataWindowTest, FiftiethRecordAddsAGridRowSoAnEmptyRowStays) {
  std::vector<std::vector<std::string>> records(49, {"x"});
  OpenTalo(records);
  EXPECT_EQ(app.Doc.Cells.Rows(), 51);
  ASSERT_TRUE(Type(50, 2, "150"));
  EXPECT_EQ(app.Doc.NEntRec, 50);
  EXPECT_EQ(app.Doc.Cells.Rows(), 52);
  ASSERT_TRUE(Type(51, 2, "150"));
  EXPECT_EQ(app.Doc.Cells.Rows(), 53);
}

TEST_F(DataWindowTest, NoRowIsAddedBeyondTheRecordLimit) {
  app.NMaxRec = 3;
  OpenTalo({{"a"}, {"b"}});
  // With NMinRow 1 and four grid rows there is room for exactly three records, which is the limit.
  app.NMinRow = 1;
  app.Doc.Cells.SetRows(4);
  ASSERT_TRUE(Type(3, 2, "160"));
  EXPECT_EQ(app.Doc.NEntRec, 3);
  EXPECT_EQ(app.Doc.Cells.Rows(), 4) << "no row for a fourth record";
  // Moving below with the limit reached stays on record 3 rather than turning it into a new-record
  // row.
  auto [row, col] = window.MoveTo(9, 1);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(Cell(3, 2), "160") << "the last record is not taken for a new-record row";
  // A commit into a row past the limit is refused, also where the grid
  // happens to have such a row.
  app.Doc.Cells.SetRows(8);
  for (int r : {4, 5}) {
    std::string text = "150";
    EXPECT_FALSE(window.CommitEdit(r, 2, text)) << r;
  }
  EXPECT_EQ(app.Doc.NEntRec, 3);
  EXPECT_EQ(Cell(4, 2), "");
}

TEST_F(DataWindowTest, ValidationTable) {
  struct Case {
    int col;
    std::string typed;
    bool accepted;
    std::string stored;  // what the cell holds after an accepted commit,
                         // or the reason the status bar shows for a refusal
  };
  // Each case reopens the file so results don't stack. An emptied continuous item takes its
  // missing text "999" and an emptied single answer takes "9", while text and multiple-answer
  // items stay empty. The multiple answer "3,1,2" is stored sorted as the range "1-3".
  const Case cases[] = {
      {2, "１７０．５０", true, "170.5"},   // full width, canonical number
      {2, "", true, "999"},                // emptied continuous: missing text
      {1, "", true, ""},                   // emptied text stays empty
      {5, "", true, ""},                   // emptied multiple answer (numbers) stays empty
      {3, "", true, "9"},
      {2, "abc", false, "不適切文字 [ABC]"},
      {3, "5", false, "指定外コード [5]"},                 // no code 5
      {4, "2024/02/30", false, "日付書式エラー [2024/02/30]"},  // no such day
      {4, "2024/2/3", true, "2024/02/03"},
      {5, "3,1,2", true, "1-3"},
  };
  for (const Case& c : cases) {
    OpenTalo({{"山田", "170", "1", "2024/01/01", "1"}});
    std::string text = c.typed;
    window.MoveTo(1, c.col);
    // CommitEdit takes the text by reference; on a refusal the text must come back as typed.
    bool ok = window.CommitEdit(1, c.col, text);
    EXPECT_EQ(ok, c.accepted) << c.col << " [" << c.typed << "]";
    if (ok) {
      EXPECT_EQ(Cell(1, c.col), c.stored) << c.col << " [" << c.typed << "]";
      EXPECT_EQ(ui.statusNote, "") << "an accepted value takes the reason away";
    } else {
      EXPECT_EQ(text, c.typed) << "the editor keeps the text as typed";
      EXPECT_NE(Cell(1, c.col), c.typed);
      EXPECT_FALSE(app.Modified);
      EXPECT_EQ(ui.statusNote, c.stored) << "the reason, in the data check's words";
    }
  }
  EXPECT_TRUE(ui.Messages().empty()) << "a rejected value shows no message";
}

TEST_F(DataWindowTest, RecordNavigationKeepsTheColumn) {
  OpenTalo({{"a", "1"}, {"b", "2"}, {"c", "3"}});
  window.MoveTo(2, 4);
  window.RecTop();
  EXPECT_EQ(app.View.Row(), 1);
  EXPECT_EQ(app.View.Col(), 4);
  window.RecLast();
  EXPECT_EQ(app.View.Row(), 3);
  EXPECT_EQ(app.View.Row(), 3);
  EXPECT_EQ(app.View.Col(), 4);
  // RecNew jumps to the new-record row at item 2, which is prefilled with the missing text.
  window.RecNew();
  EXPECT_EQ(app.View.Row(), 4);
  EXPECT_EQ(app.View.Col(), 2);
  EXPECT_EQ(Cell(4, 2), "999");

  app.FileOpened = false;
  window.RecTop();
  EXPECT_EQ(app.View.Row(), 4) << "nothing happens without an open file";
}

TEST_F(DataWindowTest, ColumnResizeKeepsTheWidthInTheItem) {
  OpenTalo();
  // The width goes both into the item definition and into the grid column.
  window.ColumnResized(3, 1234);
  EXPECT_EQ(app.Doc.ItemTable[3].Width, 1234);
  EXPECT_EQ(app.Doc.Cells.ColWidth(3), 1234);
}

TEST_F(DataWindowTest, KemboNewRecordTimes) {
  OpenKembo();
  EXPECT_EQ(Cell(1, 1), "00:00:00");
  ASSERT_TRUE(Type(1, 8, "開始"));
  // The new record's time is the previous time 00:01:00 plus the 30-second interval from comment
  // 1.
  ASSERT_TRUE(Type(1, 1, "00:01:00"));
  window.RecNew();
  EXPECT_EQ(Cell(2, 1), "00:01:30") << "previous time plus the interval of comment 1";

  app.Doc.FileProperty.FileComment[1] = "";
  // RecTop leaves the new-record row, which clears it, so the next RecNew fills it again from
  // record 1's time.
  window.RecTop();
  window.RecNew();
  EXPECT_EQ(Cell(2, 1), "00:01:00") << "no interval: the previous time";

  app.Doc.FileProperty.FileComment[1] = "00:00:30";
  app.Doc.Cells.SetText(1, 1, "壊れた");
  window.RecTop();
  window.RecNew();
  EXPECT_EQ(Cell(2, 1), "00:00:00") << "an invalid previous time starts from zero";
}

TEST_F(DataWindowTest, KemboJudgesTheActionCategoryAsDigitsAreTyped) {
  // The AC table file is copied into the temporary program directory before LoadAcTable reads it.
  dir.CopyFromProgramDir("KemboACTbl1.csv");
  OpenKembo();
  LoadAcTable(app, ui);
  // ui.log.front() is printed only if the check fails, to show the load's message.
  ASSERT_EQ(app.Doc.FileProperty.SystemName, "KEMBO") << ui.log.front();
  ASSERT_TRUE(Type(1, 2, "1"));
  EXPECT_EQ(Cell(1, 6), "-") << "codes still missing: the missing text of item 6";
  ASSERT_TRUE(Type(1, 3, "1"));
  ASSERT_TRUE(Type(1, 4, "1"));
  ASSERT_TRUE(Type(1, 5, "1"));
  // Item 6 is filled only once the back, arms, legs and load codes are all given. The posture view
  // is redrawn with those four codes in that order.
  EXPECT_EQ(Cell(1, 6), "1");
  ASSERT_TRUE(Type(1, 2, "4"));
  ASSERT_TRUE(Type(1, 4, "7"));
  ASSERT_TRUE(Type(1, 5, "3"));
  EXPECT_EQ(Cell(1, 6), "4") << "twisted and bent back, walking, heavy load";
  EXPECT_EQ(view.postures.back(), "4,1,7,3");
  ASSERT_FALSE(Type(1, 4, "8")) << "a leg code that does not exist is refused";
  EXPECT_EQ(Cell(1, 6), "4");
}

// The info text gives number and name, type, missing text (shown as (空白) when empty), then codes
// for single answers, and the item comment last. A not-applicable text appears once it differs
// from the missing text, and a continuous item shows its range taken from code values 1 and 2.
TEST(ItemInfoTextTest, Forms) {
  App app;
  test::SetUpTalo(app, "/tmp/");
  ItemDef& sex = app.Doc.ItemTable[3];
  sex.Comment = "回答者の性別";
  EXPECT_EQ(ItemInfoText(app, 3), "3)性別, 型:ＳＡ規定, 欠損:9\r\nコード: 1.男, 2.女\r\n回答者の性別");

  ItemDef& h = app.Doc.ItemTable[2];
  h.NotAppl = "";
  h.Code(1).CodeValue = "100";
  h.Code(2).CodeValue = "250";
  EXPECT_EQ(ItemInfoText(app, 2), "2)身長, 型:連続量, 欠損:999, 非該当:(空白), 範囲:100～250\r\n");

  ItemDef& free = app.Doc.ItemTable[6];
  free = test::Item("職種", ItemType::SaFree, "");
  free.NCode = 2;
  free.Code(1) = {"A", "事務"};
  free.Code(2) = {"B", "現場"};
  EXPECT_EQ(ItemInfoText(app, 6), "6)職種, 型:ＳＡ自由, 欠損:(空白)\r\n, コード: A.事務, B.現場\r\n");
}

// A general-system window over an open file named a.crd.
struct ClosingWindow {
  TempDir dir;
  App app;
  FakeUi ui;
  RecordingView view;
  DataWindow window{app, ui, view};
  // Nothing is read from disk: the fixture document plus a titled path make the window look open.
  ClosingWindow() {
    test::SetUpTalo(app, dir.Path());
    app.DataFilePath = dir.File("a.crd");
    app.FileOpened = true;
  }
};

TEST(DataWindowCloseTest, QuestionsAndAnswers) {
  struct Case {
    bool untitled;
    bool modified;
    std::vector<Answer> answers;
    bool closes;
    std::vector<std::string> asked;
  };
  const std::string discard = "Ask[YesNoCancel,No,Question] データ入力・編集: 現在のファイルは破棄してよろしいですか";
  const std::string save = "Ask[YesNoCancel,Yes,Question] データ保存: 変更内容を保存してよろしいですか";
  // A titled file asks to save only when modified: No closes without saving and Cancel keeps the
  // window. An untitled 無題 file asks to discard instead, and only Yes closes it. Cancelled is 1
  // exactly when the window stays.
  const Case cases[] = {
      {false, false, {}, true, {}},
      {false, true, {Answer::No}, true, {save}},
      {false, true, {Answer::Cancel}, false, {save}},
      {true, true, {Answer::No}, false, {discard}},
      {true, true, {Answer::Cancel}, false, {discard}},
      {true, true, {Answer::Yes}, true, {discard}},  // discarded: no save question after it
      {true, false, {}, true, {}},
  };
  for (const Case& c : cases) {
    ClosingWindow w;
    auto& [dir, app, ui, view, window] = w;
    if (c.untitled) app.DataFilePath = dir.File("無題.CRD");
    app.Modified = c.modified;
    ui.answers.assign(c.answers.begin(), c.answers.end());
    bool closes = window.QueryClose();
    EXPECT_EQ(closes, c.closes);
    EXPECT_EQ(ui.log, c.asked);
    EXPECT_EQ(app.Cancelled, closes ? 0 : 1);
    if (closes) {
      // Closed clears the file path and the open flag.
      window.Closed();
      EXPECT_EQ(app.DataFilePath, "");
      EXPECT_FALSE(app.FileOpened);
    }
  }
}

TEST(DataWindowCloseTest, ClosingLetsGoOfTheRecords) {
  ClosingWindow w;
  auto& [dir, app, ui, view, window] = w;
  app.Doc.NEntRec = 300;
  app.Doc.Cells.SetRows(302);
  for (int r = 1; r <= 300; ++r) app.Doc.Cells.SetText(r, 1, "値" + std::to_string(r));
  ASSERT_TRUE(window.QueryClose());
  window.Closed();
  // Closing releases the records: the count drops to zero, the grid shrinks to the size for zero
  // records and every record cell is empty.
  EXPECT_EQ(app.Doc.NEntRec, 0);
  EXPECT_EQ(app.Doc.Cells.Rows(), GridRowsFor(0, app.NMinRow, app.NMaxRec));
  for (int r = 1; r < app.Doc.Cells.Rows(); ++r) EXPECT_EQ(app.Doc.Cells.Text(r, 1), "") << r;
}

TEST(DataWindowCloseTest, AnEarlierCancelDoesNotLetTheWindowCloseWithoutItsQuestions) {
  const std::string save = "Ask[YesNoCancel,Yes,Question] データ保存: 変更内容を保存してよろしいですか";
  ClosingWindow w;
  auto& [dir, app, ui, view, window] = w;
  app.Modified = true;
  ui.answers = {Answer::Cancel, Answer::Cancel};
  // The first question is answered Cancel; the Cancelled flag set by it must not let the second
  // attempt skip its question.
  EXPECT_FALSE(window.QueryClose());
  EXPECT_EQ(app.Cancelled, 1);
  // The close box pressed again: the question comes again.
  EXPECT_FALSE(window.QueryClose());
  EXPECT_EQ(ui.log, (std::vector<std::string>{save, save}));
  EXPECT_TRUE(app.Modified);

  // A load that failed closes without asking.
  dir.WriteBytes("bad.crd", "not a data file");
  app.DataFilePath = dir.File("bad.crd");
  ui.log.clear();
  // Load fails on a file that is not a data file. After that QueryClose closes without any Ask,
  // even with Modified set.
  EXPECT_FALSE(window.Load());
  app.Modified = true;
  EXPECT_TRUE(window.QueryClose());
  for (const std::string& line : ui.log) EXPECT_FALSE(line.starts_with("Ask[")) << line;
}

// Every load reads the template again: damaged since the start, it leaves
// no system, and the program ends as after a failed start-up.
TEST(DataWindowCloseTest, ATemplateDamagedWhileRunningEndsTheProgramAfterItsMessage) {
  TempDir dir;
  dir.CopyFromProgramDir("normal.ifp");
  App app;
  app.ProgramDir = dir.Path();
  app.Settings.PropFilePath = dir.File("normal.ifp");
  FakeUi ui;
  RecordingView view;
  DataWindow window(app, ui, view);
  app.DataFilePath = dir.File("無題.crd");
  ASSERT_TRUE(window.Load());
  ASSERT_FALSE(ui.abortedProgram);

  // The template is cut down to two lines, which the next Load cannot read. That Load shows one
  // warning, marks the program aborted and leaves no file open.
  dir.WriteCp932("normal.ifp", "TALO\nNORMAL\n");
  ui.log.clear();
  app.DataFilePath = dir.File("無題.crd");
  EXPECT_FALSE(window.Load());
  EXPECT_TRUE(ui.abortedProgram);
  ASSERT_EQ(ui.log.size(), 1u);
  EXPECT_TRUE(ui.log[0].starts_with("Message[Warning] TALO/KEMBO/SOLKシステムエラー: ファイルプロパティファイルが読み込めません"))
      << ui.log[0];
  EXPECT_FALSE(app.FileOpened);
  EXPECT_TRUE(window.QueryClose()) << "no questions on the way out";
}

TEST(DataWindowCloseTest, ImportedCsvDataIsOfferedForDiscardingNotSavedOverTheCsvFile) {
  const std::string discard = "Ask[YesNoCancel,No,Question] データ入力・編集: 現在のファイルは破棄してよろしいですか";
  for (Answer answer : {Answer::No, Answer::Cancel, Answer::Yes}) {
    TempDir dir;
    App app;
    test::SetUpTalo(app, dir.Path());
    dir.WriteCp932("in.csv", "氏名,身長\n山田,170\n");
    const std::string csv = dir.File("in.csv");
    FakeUi ui;
    RecordingView view;
    DataWindow window(app, ui, view);
    app.DataFileKind = "csv";
    app.CsvFilePath = app.DataFilePath = csv;
    app.FileOpened = true;
    app.Modified = true;
    // A second Yes is queued so that a save question, if one were asked, would be answered. The
    // log must still hold only the discard question, and the CSV file must read back with its two
    // lines.
    ui.answers.assign({answer, Answer::Yes});
    const bool closes = window.QueryClose();
    EXPECT_EQ(closes, answer == Answer::Yes);
    EXPECT_EQ(ui.log, std::vector<std::string>{discard}) << "no save question that would write over the CSV file";
    EXPECT_EQ(ReadCp932File(csv).text, "氏名,身長\r\n山田,170\r\n");
  }
}

TEST(DataWindowLayoutTest, MinimumSizesAndPlacement) {
  App app;
  test::SetUpTalo(app, "/tmp/");
  DataWindowGeometry g;
  g.loaded = true;
  g.width = 3000;
  g.height = 5000;
  // A window narrower than 4000 or lower than 2000 is resized up to those minimums.
  auto l = LayoutDataWindow(app, g, "");
  EXPECT_TRUE(l.resize && l.stopAfterResize);
  EXPECT_EQ(l.newWidth, 4000);
  g.width = 6000;
  g.height = 1500;
  l = LayoutDataWindow(app, g, "");
  EXPECT_EQ(l.newHeight, 2000);
  EXPECT_EQ(l.newWidth, 6000);

  g.height = 5000;
  g.innerWidth = 5900;
  g.innerHeight = 4600;
  g.infoLeft = 600;
  // In mode "all" a general window is not resized. The info box spans from its left edge to the
  // inner width, 5900 − 600 = 5300, and the grid starts at 915 and fills the rest of the inner
  // height.
  l = LayoutDataWindow(app, g, "all");
  EXPECT_FALSE(l.resize) << "only the posture window follows its columns";
  EXPECT_EQ(l.info.width, 5300);
  EXPECT_EQ(l.grid.top, 915);
  EXPECT_EQ(l.grid.height, 4600 - 915);
  EXPECT_FALSE(l.pictureShown);

  g.loaded = false;
  // Before loading finishes, and for a minimized window, the layout does nothing.
  EXPECT_TRUE(LayoutDataWindow(app, g, "", true).nothing) << "resize before loading is done";
  g.state = DataWindowGeometry::State::Minimized;
  EXPECT_TRUE(LayoutDataWindow(app, g, "all").nothing);
}

TEST(DataWindowLayoutTest, KemboFollowsItsColumnsAndIsNeverMaximised) {
  App app;
  test::SetUpKembo(app, "/tmp/");
  for (int c = 0; c <= 8; ++c) app.Doc.Cells.SetColWidth(c, 500);  // V = 4500: W = 4900
  app.Doc.Cells.SetColHidden(8, true);                              // V = 4000: W = 4400
  DataWindowGeometry g;
  g.loaded = true;
  g.state = DataWindowGeometry::State::Maximized;
  // A maximized KEMBO window is restored to normal size.
  EXPECT_TRUE(LayoutDataWindow(app, g, "").restoreNormal);
  g.state = DataWindowGeometry::State::Normal;
  g.width = 9000;
  g.height = 5000;
  g.innerWidth = 8900;
  g.innerHeight = 4600;
  auto l = LayoutDataWindow(app, g, "");
  EXPECT_TRUE(l.resize);
  // The width follows the visible columns: 4000 + 400 = 4400. The info box ends 960 short of 4300,
  // and the picture starts 45 after that.
  EXPECT_EQ(l.newWidth, 4400);
  EXPECT_EQ(l.info.width + l.info.left, 4300 - 960);
  EXPECT_EQ(l.picture.left, 4300 - 960 + 45);
  EXPECT_TRUE(l.pictureShown);
  g.width = 4200;
  g.innerWidth = 4100;
  l = LayoutDataWindow(app, g, "all");
  EXPECT_EQ(l.newWidth, 4900) << "mode all widens to every column, hidden ones too";
}

}  // namespace
}  // namespace talo
