/*
 * Drives a KemboTablet against a real App and DataWindow, with TabletScreen recording every call
 * the tablet makes on its view as plain values and FakeClock giving the second of the day. Each
 * test calls Open to fill the category table, load records and show the grid. OpenTablet then
 * calls Load, after which clicks, digit keys, record buttons, commits and the timer are exercised.
 * Results are checked both on the screen and in the grid's cells. Undo and redo run through the
 * shared command functions, showing that the tablet follows edits made elsewhere. The last test
 * covers the menu functions that open, focus and close the tablet.
 */
#include "posture/KemboTablet.h"

#include <gtest/gtest.h>

#include <map>

#include "app/EditPath.h"
#include "data/DocCommands.h"
#include "editor/DataWindow.h"
#include "editor/EditorFixture.h"
#include "support/FakeUi.h"

namespace talo {
namespace {

// A clock whose time of day is whatever the test writes into now, so timer ticks land on exact
// seconds.
struct FakeClock : Clock {
  int now = 0;
  int SecondsOfDay() const override { return now; }
};

// What the tablet window was told, as plain values.
struct TabletScreen : TabletView {
  // Each setter overwrites its field, so a test sees only the latest text the tablet sent.
  std::string caption, time, comment, code, timeTip, timerCaption, timerLabel;
  // The chosen button of each of the five groups, indexed by the TabletGroup value; -1 means
  // Choose was never called for that group.
  std::array<int, kTabletGroups> chosen{-1, -1, -1, -1, -1};
  // Keyed by (group, button); Tip reads through operator[], so a button that never got a tip reads
  // as an empty string.
  std::map<std::pair<int, int>, std::string> tips;
  std::map<int, std::string> workCaption;
  std::string Tip(int g, int b) { return tips[{g, b}]; }
  // Read through operator[] as well, so a button never set reads as an empty caption and as
  // disabled.
  std::map<int, bool> workEnabled;
  std::string figure;  // "b,a,l,w" or ""
  bool ticking = false;
  // Paths given to PlayWave, in order, while beeps counts Beep calls; together they show which
  // alarm the tablet chose.
  std::vector<std::string> waves;
  int beeps = 0;

  void SetCaption(std::string_view c) override { caption = c; }
  void SetTimeText(std::string_view t) override { time = t; }
  // The time and comment boxes are read back from these fields, so a test can type into
  // screen.comment and the next Exec picks it up.
  std::string TimeText() const override { return time; }
  void SetTimeToolTip(std::string_view t) override { timeTip = t; }
  void SetCommentText(std::string_view t) override { comment = t; }
  std::string CommentText() const override { return comment; }
  void SetCodeText(std::string_view t) override { code = t; }
  // Joins the four codes with commas, e.g. 2,1,3,1; ClearPosture empties it, so an empty figure
  // means nothing is drawn.
  void DrawPosture(int b, int a, int l, int w) override {
    figure = std::to_string(b) + "," + std::to_string(a) + "," + std::to_string(l) + "," + std::to_string(w);
  }
  void ClearPosture() override { figure.clear(); }
  void Choose(TabletGroup g, int b) override { chosen[static_cast<std::size_t>(g)] = b; }
  void SetToolTip(TabletGroup g, int b, std::string_view t) override { tips[{static_cast<int>(g), b}] = t; }
  void SetWorkButton(int b, std::string_view c, std::string_view t, bool e) override {
    workCaption[b] = c;
    // Work-button tips go under group 4, the key that Tip(4, b) reads and the index of the work
    // group in chosen.
    tips[{4, b}] = t;
    workEnabled[b] = e;
  }
  void SetTimerCaption(std::string_view c) override { timerCaption = c; }
  void SetTimerLabel(std::string_view t) override { timerLabel = t; }
  void SetTicking(bool on) override { ticking = on; }
  void PlayWave(const std::string& p) override { waves.push_back(p); }
  void Beep() override { ++beeps; }
};

// grid is built from app, ui and gridView, and tablet from grid's address and clock, so those
// members must be declared before tablet.
class TabletTest : public ::testing::Test {
 protected:
  // A KEMBO file (interval 30 s) whose category is the back code.
  void Open(std::vector<std::vector<std::string>> records) {
    // The loops cover every back 1–4, arms 1–3, legs 1–7 and load 1–3 and store the back code, so
    // codes 2,1,3,1 judge as AC2.
    test::SetUpKembo(app, "/prog/");
    for (int b = 1; b <= 4; ++b)
      for (int a = 1; a <= 3; ++a)
        for (int l = 1; l <= 7; ++l)
          for (int w = 1; w <= 3; ++w) app.Kembo.AcTable[static_cast<std::size_t>(AcTableIndex(b, a, l, w))] = b;
    app.Kembo.AcTableLoaded = true;
    // The comment item's missing text, which the empty row after the last record shows in the
    // comment box.
    app.Doc.ItemTable[8].Missing = "なし";
    test::PutRecords(app, records);
    // With no records the first time cell still gets 00:00:00, so the tablet has a start time:
    // 00:00:00 first, then 00:00:30.
    if (app.Doc.NEntRec == 0) app.Doc.Cells.SetText(1, 1, "00:00:00");
    app.FileOpened = true;
    grid.ShowLoadedGrid();
    // Cleared after loading so a test can tell whether a commit changed the file.
    app.Modified = false;
  }
  void OpenTablet() {
    tablet.Load();
  }
  std::string Cell(int r, int c) const { return app.Doc.Cells.TextCopy(r, c); }
  std::vector<std::string> Record(int r) const {
    std::vector<std::string> v;
    // Column 0 is the record number, 1 the time, 2–5 the four codes, 6 the category, 7 the work
    // code and 8 the comment.
    for (int c = 0; c <= 8; ++c) v.push_back(Cell(r, c));
    return v;
  }

  App app;
  FakeUi ui;
  test::RecordingView gridView;
  DataWindow grid{app, ui, gridView};
  TabletScreen screen;
  FakeClock clock;
  KemboTablet tablet{app, ui, screen, &grid, clock};
};

// Each row gives the time, the four codes, the category, the work code and the comment, thirty
// seconds apart.
const std::vector<std::vector<std::string>> kTwo = {
    {"10:00:00", "2", "1", "3", "1", "2", "3", "first"},
    {"10:00:30", "3", "2", "4", "2", "3", "2", "second"},
};

TEST_F(TabletTest, ButtonsGetTheirToolTipsAndWorkCaptions) {
  Open(kTwo);
  app.Doc.ItemTable[2].Code(2).CodeLabel = "前屈";
  ItemDef& work = app.Doc.ItemTable[7];
  work.NCode = 5;
  // After trimming, labels longer than six characters show six and "..", shorter ones show in
  // full; tips keep the label untrimmed.
  const char* labels[] = {"準備", "運搬", " 清掃・片付け作業 ", "検査する", "ABCDEFG"};
  for (int k = 1; k <= 5; ++k) work.Code(k).CodeLabel = labels[k - 1];
  OpenTablet();
  // Button 0 of a group carries the missing tip, in the back group and in the work group alike.
  EXPECT_EQ(screen.Tip(0, 0), "欠損・不明");
  EXPECT_EQ(screen.Tip(4, 0), "欠損・不明");
  EXPECT_EQ(screen.Tip(0, 2), "2.前屈");
  // Legs code 7 has no label, so its tip repeats the number.
  EXPECT_EQ(screen.Tip(2, 7), "7.7");
  struct Case {
    int button;
    const char* caption;
    const char* tip;
    bool enabled;
  } cases[] = {
      {1, "1.準備", "1.準備", true},
      {3, "3.清掃・片付け..", "3. 清掃・片付け作業 ", true},
      {4, "4.検査する", "4.検査する", true},
      {5, "5.ABCDEF..", "5.ABCDEFG", true},
      {6, "", "", false},
      {20, "", "", false},
  };
  // Buttons past NCode, here 6 and 20, get an empty caption and are disabled.
  for (const Case& c : cases) {
    EXPECT_EQ(screen.workCaption[c.button], c.caption) << c.button;
    EXPECT_EQ(screen.Tip(4, c.button), c.tip) << c.button;
    EXPECT_EQ(screen.workEnabled[c.button], c.enabled) << c.button;
  }
  // Record 1 (the grid's current row) with its work code 3.
  EXPECT_EQ(screen.caption, "KEMBO入力タブレット  [1/2レコード]");
  // The four codes, a dash and work code 3, then the category the table gives for back 2.
  EXPECT_EQ(screen.code, "2131-3: AC2");
  EXPECT_EQ(screen.chosen, (std::array<int, 5>{2, 1, 3, 1, 3}));
  EXPECT_EQ(screen.figure, "2,1,3,1");
  EXPECT_EQ(screen.time, "10:00:00");
  EXPECT_EQ(screen.comment, "first");
  // Buttons 6 and above do not take a click.
  tablet.Click(TabletGroup::Work, 6);
  EXPECT_EQ(tablet.Chosen(TabletGroup::Work), 3);
}

TEST_F(TabletTest, ShownRecordsFollowTheCellsExactly) {
  // Record 1 has a spaced back and work code 9; record 2 has the missing back "-" and legs "x";
  // record 3 has work code 5.
  Open({{"09:00:00", " 2", "1", "3", "1", "", "9", ""},
        {"09:00:30", "-", "3", "x", "1", "", "2", ""},
        {"09:01:00", "4", "3", "7", "3", "", "5", ""}});
  OpenTablet();
  struct Case {
    int record;
    const char* code;
    std::array<int, 5> chosen;
    const char* figure;
  } cases[] = {
      // A back " 2" shows "･" and no button, yet the record is judged.
      {1, "･131-･: AC2", {0, 1, 3, 1, 0}, "2,1,3,1"},
      {2, "･3･1-2", {0, 3, 0, 1, 2}, ""},
      {3, "4373-･: AC4", {4, 3, 7, 3, 0}, "4,3,7,3"},
  };
  // A cell that is not exactly a button number selects button 0 and prints "･", yet judging uses
  // the number's value.
  for (const Case& c : cases) {
    tablet.ShowTabletRecord(c.record);
    EXPECT_EQ(screen.code, c.code) << c.record;
    EXPECT_EQ(screen.chosen, c.chosen) << c.record;
    EXPECT_EQ(screen.figure, c.figure) << c.record;
  }
}

// For a free-type work item the cell text is matched against CodeValue: B7 selects button 2, and
// Exec writes C2 after a click on button 3.
TEST_F(TabletTest, FreeWorkCodesMatchByValue) {
  Open({{"09:00:00", "1", "1", "1", "1", "1", "B7", ""}});
  ItemDef& work = app.Doc.ItemTable[7];
  work.Type = ItemType::SaFree;
  work.NCode = 3;
  work.Code(1).CodeValue = "A1";
  work.Code(2).CodeValue = "B7";
  work.Code(3).CodeValue = "C2";
  OpenTablet();
  EXPECT_EQ(screen.chosen[4], 2);
  EXPECT_EQ(screen.code, "1111-B7: AC1");
  tablet.Click(TabletGroup::Work, 3);
  EXPECT_EQ(screen.code, "1111-C2: AC1");
  tablet.Exec();
  EXPECT_EQ(Cell(1, 7), "C2");
}

TEST_F(TabletTest, CommitAndNextFromTheLastRecordAppendsWithTheNextTime) {
  Open(kTwo);
  OpenTablet();
  // Activated after the move shows record 2, the grid's current row.
  grid.MoveTo(2, 1);
  tablet.Activated();
  tablet.Click(TabletGroup::Back, 1);
  EXPECT_EQ(screen.code, "1242-2: AC1");
  // Writes back 1 and category 1, pumps events once, then moves to the empty row 3 with record 2's
  // other codes and a time 30 s later.
  tablet.ExecNext();
  EXPECT_EQ(Cell(2, 2), "1");
  EXPECT_EQ(Cell(2, 6), "1");
  EXPECT_TRUE(app.Modified);
  EXPECT_EQ(ui.processEventsCalls, 1);
  // The empty row after the last record, started from record 2's codes.
  EXPECT_EQ(app.View.Row(), 3);
  EXPECT_EQ(app.View.Col(), 2);
  // The caption counts row 3 while NEntRec is still 2, since the row only becomes a record on the
  // next commit.
  EXPECT_EQ(screen.caption, "KEMBO入力タブレット  [3/2レコード]");
  EXPECT_EQ(screen.time, "10:01:00");
  EXPECT_EQ(screen.comment, "なし");
  EXPECT_EQ(screen.chosen, (std::array<int, 5>{1, 2, 4, 2, 2}));
  EXPECT_EQ(app.Doc.NEntRec, 2);

  screen.comment = " 追加〜 ";  // the input method's wave dash is stored as CP932 holds it
  // A commit on the empty row appends record 3 with the trimmed comment and updates the grid's
  // caption and figure.
  tablet.Exec();
  EXPECT_EQ(app.Doc.NEntRec, 3);
  EXPECT_EQ(Record(3), (std::vector<std::string>{"3", "10:01:00", "1", "2", "4", "2", "1", "2", "追加～"}));
  EXPECT_EQ(gridView.caption, "データ入力・編集  [3/3レコード]");
  EXPECT_EQ(gridView.postures.back(), "1,2,4,2");
  // After the append the grid still keeps at least NMinRow + 1 rows.
  EXPECT_GE(app.Doc.Cells.Rows(), app.NMinRow + 1);
}

TEST_F(TabletTest, AnUndoOfTheRecordShownShowsItAgainAndOtherRecordsLeaveTheChoiceAlone) {
  Open(kTwo);
  OpenTablet();
  grid.MoveTo(1, 1);
  tablet.Activated();
  const std::string shown = screen.code;
  tablet.Click(TabletGroup::Back, 4);
  tablet.Exec();
  ASSERT_EQ(Cell(1, 2), "4");
  EXPECT_EQ(tablet.Chosen(TabletGroup::Back), 4);

  // Undo restores cell (1,2) to 2, and the tablet re-reads the shown record, so its choice and
  // code text match the state before the click.
  ASSERT_TRUE(UndoCommand(app, ui));
  EXPECT_EQ(Cell(1, 2), "2");
  EXPECT_EQ(tablet.Chosen(TabletGroup::Back), 2);
  EXPECT_EQ(screen.chosen[0], 2);
  EXPECT_EQ(screen.code, shown);

  // Redo writes 4 again, and the tablet shows it again.
  ASSERT_TRUE(RedoCommand(app, ui));
  EXPECT_EQ(tablet.Chosen(TabletGroup::Back), 4);
  EXPECT_EQ(screen.chosen[0], 4);

  // A change of another record keeps what was clicked and not yet written.
  tablet.Click(TabletGroup::Arms, 3);
  Execute(app, ui, std::make_unique<SetCellsCommand>(std::vector<CellEdit>{{2, 8, "別"}}, LimitsOf(app)));
  EXPECT_EQ(tablet.Chosen(TabletGroup::Arms), 3);
}

TEST_F(TabletTest, ActivatedOnTheEmptyRowShowsTheLastRecordButCommitAppends) {
  Open(kTwo);
  // Row 3 is the empty row after the last record; Activated stays there but shows record 2, and
  // Exec appends a copy of it with the same time.
  grid.MoveTo(3, 1);
  OpenTablet();
  tablet.Activated();
  EXPECT_EQ(app.View.Row(), 3);
  EXPECT_EQ(screen.caption, "KEMBO入力タブレット  [2/2レコード]");
  EXPECT_EQ(screen.time, "10:00:30");
  tablet.Exec();
  EXPECT_EQ(app.Doc.NEntRec, 3);
  EXPECT_EQ(Record(3), (std::vector<std::string>{"3", "10:00:30", "3", "2", "4", "2", "3", "2", "second"}));
}

TEST_F(TabletTest, MissingBackWritesTheMissingTextAndEmptiesTheCategory) {
  Open(kTwo);
  OpenTablet();
  // Button 0 of the back group stands for missing: no category and no figure.
  tablet.Click(TabletGroup::Back, 0);
  EXPECT_EQ(screen.code, "･131-･");  // work code 3 is none of the file's two
  EXPECT_EQ(screen.figure, "");
  tablet.Exec();
  // Back gets the missing text "-", the category is emptied, arms keep their value, and work code
  // 3 is written as "-".
  EXPECT_EQ(Cell(1, 2), "-");
  EXPECT_EQ(Cell(1, 6), "");
  EXPECT_EQ(Cell(1, 3), "1");
  EXPECT_EQ(Cell(1, 7), "-");
}

TEST_F(TabletTest, ACommitWritesOnlyCellsThatDiffer) {
  Open({{"10:00:00", "2", "1", "3", "1", "2", "2", " first "}});
  OpenTablet();
  // Nothing differs from the cells, so no cell is written and Modified stays false.
  tablet.Exec();
  EXPECT_FALSE(app.Modified);
  EXPECT_EQ(Cell(1, 8), " first ");
  // Time " 10:00:05 " and load 2 differ, giving two edits, the time trimmed; "first" against "
  // first " gives none, so surrounding spaces are ignored.
  auto edits = TabletEdits(app, 1, {2, 1, 3, 2, 2}, " 10:00:05 ", "first");
  ASSERT_EQ(edits.size(), 2u);
  EXPECT_EQ(edits[0].Col, 1);
  EXPECT_EQ(edits[0].Text, "10:00:05");
  EXPECT_EQ(edits[1].Col, 5);
}

TEST_F(TabletTest, RecordButtonsStopAtBothEnds) {
  Open(kTwo);
  OpenTablet();
  // On record 1 BeforeRec stays put; two NextRec calls reach the empty row 3 with the next time; a
  // third call stays there.
  tablet.BeforeRec();
  EXPECT_EQ(app.View.Row(), 1);
  EXPECT_EQ(screen.caption, "KEMBO入力タブレット  [1/2レコード]");
  tablet.NextRec();
  tablet.NextRec();
  EXPECT_EQ(app.View.Row(), 3);
  EXPECT_EQ(screen.time, "10:01:00");
  tablet.NextRec();
  EXPECT_EQ(app.View.Row(), 3);
  EXPECT_EQ(app.View.Row(), 3);
  tablet.BeforeRec();
  EXPECT_EQ(app.View.Row(), 2);
  EXPECT_EQ(app.View.Row(), 2);
  // Going back from the empty row empties its time cell again and adds no record.
  EXPECT_EQ(Cell(3, 1), "");  // leaving the empty row clears it again
  EXPECT_EQ(app.Doc.NEntRec, 2);
}

TEST_F(TabletTest, AFileWithoutRecordsStartsAtRecordOne) {
  Open({});
  OpenTablet();
  EXPECT_EQ(screen.caption, "KEMBO入力タブレット  [0/0レコード]");
  EXPECT_EQ(screen.time, "00:00:00");
  tablet.Click(TabletGroup::Back, 3);
  tablet.Click(TabletGroup::Arms, 1);
  tablet.Click(TabletGroup::Legs, 2);
  tablet.Click(TabletGroup::Load, 1);
  // Makes record 1 with category 3 from the back code, work "-" as no work button was chosen, and
  // an empty comment; the next row starts 30 s later.
  tablet.ExecNext();
  EXPECT_EQ(app.Doc.NEntRec, 1);
  EXPECT_EQ(Record(1), (std::vector<std::string>{"1", "00:00:00", "3", "1", "2", "1", "3", "-", ""}));
  EXPECT_EQ(screen.caption, "KEMBO入力タブレット  [2/1レコード]");
  EXPECT_EQ(screen.time, "00:00:30");
}

TEST_F(TabletTest, ClicksCountOnlyAfterLoading) {
  Open(kTwo);
  // Before Load, clicks are ignored and every choice reads 0.
  tablet.Click(TabletGroup::Back, 4);
  EXPECT_EQ(tablet.Chosen(TabletGroup::Back), 0);
  OpenTablet();
  EXPECT_TRUE(tablet.EventsOn());
  tablet.Click(TabletGroup::Back, 4);
  EXPECT_EQ(tablet.Chosen(TabletGroup::Back), 4);
  // Arms, legs and load come from record 1, and work code 3 is none of the file's codes, so it
  // shows "･".
  EXPECT_EQ(screen.code, "4131-･: AC4");
}

TEST_F(TabletTest, KeysChooseGroupByGroupAndEnterMovesOn) {
  Open(kTwo);
  ItemDef& work = app.Doc.ItemTable[7];
  work.NCode = 12;
  OpenTablet();
  // Digits fill back, arms, legs and load in turn; a digit that is no code of the current group is
  // ignored and the group stays.
  tablet.KeyDigit(9);  // no back code 9: nothing
  EXPECT_EQ(tablet.KeyGroup(), TabletGroup::Back);
  for (int d : {4, 3, 7, 2}) tablet.KeyDigit(d);
  EXPECT_EQ(tablet.KeyGroup(), TabletGroup::Work);
  // Work digits build on each other while the result is a code: 1 then 2 gives 12 with NCode 12.
  tablet.KeyDigit(1);
  tablet.KeyDigit(2);  // two digits: work code 12
  EXPECT_EQ(screen.code, "4372-12: AC4");
  tablet.KeyDigit(5);  // 125 is no code: a fresh 5
  EXPECT_EQ(tablet.Chosen(TabletGroup::Work), 5);
  // Each Backspace steps one group back, from work to load to legs.
  tablet.KeyBackspace();
  tablet.KeyBackspace();
  EXPECT_EQ(tablet.KeyGroup(), TabletGroup::Legs);
  // 0 marks legs missing, so the category goes away; the next digit sets load 3.
  tablet.KeyDigit(0);  // legs missing
  EXPECT_EQ(screen.code, "43･2-5");
  tablet.KeyDigit(3);
  // Enter commits and moves to record 2, restarting keys at the back group.
  tablet.KeyEnter();
  EXPECT_EQ(Record(1), (std::vector<std::string>{"1", "10:00:00", "4", "3", "-", "3", "", "5", "first"}));
  EXPECT_EQ(app.View.Row(), 2);
  EXPECT_EQ(tablet.KeyGroup(), TabletGroup::Back);
}

TEST_F(TabletTest, TimerTicksIntoTheTimeFieldAndStopsWithTheWindow) {
  Open(kTwo);
  OpenTablet();
  EXPECT_EQ(screen.timerCaption, "タイマ");
  // The interval comes from the file, 30 s.
  EXPECT_EQ(tablet.Timer().IntervalSeconds(), 30);
  // Returns true while stopped, so the caller opens the start dialog.
  ASSERT_TRUE(tablet.TimerButton());  // stopped: the dialog opens
  clock.now = 12 * 3600;
  ASSERT_TRUE(StartKemboTimer(app, ui, "00:00:10", true, true, tablet.Timer(), clock));
  tablet.TimerStarted();
  EXPECT_EQ(screen.timerCaption, "タイマ中止");
  EXPECT_TRUE(screen.ticking);
  // With a 10 s interval started at 12:00:00, 5 s later 4 s remain and the voice file for 4 s
  // plays from ProgramDir.
  clock.now += 5;
  tablet.Tick();
  EXPECT_EQ(screen.timerLabel, "残り4秒");
  EXPECT_EQ(screen.waves, (std::vector<std::string>{"/prog/4sec.wav"}));
  clock.now += 4;
  // At 9 s the interval is due: the time box gets the clock time, and with the voice alarm on
  // there is no beep.
  tablet.Tick();
  EXPECT_EQ(screen.time, "12:00:09");
  EXPECT_EQ(screen.beeps, 0);
  // While running, the button stops the timer, returns false and clears the caption, the label and
  // ticking.
  EXPECT_FALSE(tablet.TimerButton());  // running: stops instead
  EXPECT_EQ(screen.timerCaption, "タイマ");
  EXPECT_EQ(screen.timerLabel, "");
  EXPECT_FALSE(screen.ticking);
}

TEST(TabletMenuTest, CheckItemOpensFocusesAndClosesTheTablet) {
  App app;
  FakeUi ui;
  // With no file open the menu does nothing and stays unchecked, and OTWin does nothing until the
  // tablet is shown.
  EXPECT_EQ(KemboTabletMenu(app, ui), TabletRequest::None);  // no file
  EXPECT_FALSE(app.Menus[MenuId::KemboTablet].checked);
  EXPECT_EQ(OTWinMenu(app, ui), TabletRequest::None);
  app.FileOpened = true;
  EXPECT_EQ(OTWinMenu(app, ui), TabletRequest::None);  // not checked
  // Opening marks the tablet as shown and shows OTWin, which then asks for focus; a second click
  // closes and hides both.
  EXPECT_EQ(KemboTabletMenu(app, ui), TabletRequest::Open);
  EXPECT_TRUE(app.TabletShown);
  EXPECT_TRUE(app.Menus[MenuId::OTWin].visible);
  EXPECT_EQ(OTWinMenu(app, ui), TabletRequest::Focus);
  EXPECT_EQ(KemboTabletMenu(app, ui), TabletRequest::Close);
  EXPECT_FALSE(app.TabletShown);
  EXPECT_FALSE(app.Menus[MenuId::OTWin].visible);
  EXPECT_EQ(KemboTabletMenu(app, ui), TabletRequest::Open);
  // The close box clears the check, the shown flag and OTWin just as the menu does.
  TabletClosed(app, ui);  // the close box
  EXPECT_FALSE(app.Menus[MenuId::KemboTablet].checked);
  EXPECT_FALSE(app.TabletShown);
  EXPECT_FALSE(app.Menus[MenuId::OTWin].visible);
}

}  // namespace
}  // namespace talo
