/*
 * Tests the evaluation-condition dialog and the evaluation command over a SheetApp state.
 * SolkEvaDisp loads the evaluation function from the program directory. AnaConditionOpen fills the
 * dialog fields from the remembered settings, and AnaConditionTake reads them back.
 * AnaConditionStart checks and takes the fields, then runs the evaluation and asks the UI for its
 * windows. WindowUi records those requests in call order, and FakeUi's log collects the warnings.
 */
#include <gtest/gtest.h>

#include "fitness/AnaCondition.h"
#include "fitness/SheetFixture.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

namespace talo {
namespace {

using solktest::SheetApp;

// Records the window requests of the evaluation command.
struct WindowUi : FakeUi {
  std::vector<std::string> windows;
  void ShowStatusWindow() override { windows.push_back("show status"); }
  void CloseStatusWindow() override { windows.push_back("close status"); }
  void ShowResultWindow() override { windows.push_back("show result"); }
};

// With no file open the call fails silently. With a file open but no SolkPara.csv in ProgramDir,
// it logs one warning and leaves ViaHealth as it was. Once the file has been copied in, the call
// succeeds.
TEST(SolkEvaDisp, NeedsAnOpenFileAndAReadableFunction) {
  TempDir dir;
  SheetApp s(3);
  s.app.ProgramDir = dir.Path();
  FakeUi ui;
  s.app.FileOpened = false;
  EXPECT_FALSE(SolkEvaDisp(s.app, ui));
  EXPECT_TRUE(ui.log.empty());
  s.app.FileOpened = true;
  const double before = s.app.Solk.Eval.ViaHealth(1, 1);
  EXPECT_FALSE(SolkEvaDisp(s.app, ui));
  ASSERT_EQ(ui.log.size(), 1u);
  EXPECT_EQ(ui.log[0], "Message[Warning] SOLK評価関数読み込みエラー: SOLK評価関数ファイルが存在しません！");
  EXPECT_EQ(s.app.Solk.Eval.ViaHealth(1, 1), before);
  dir.CopyFromProgramDir("SolkPara.csv");
  EXPECT_TRUE(SolkEvaDisp(s.app, ui));
  EXPECT_EQ(s.app.Solk.Eval.ViaHealth(1, 1), 0.25);
}

// Cases with 120 records: a first record of 0 or 121 is shown as "1", and a last record of 0, 200
// or −3 is shown as "120". Modes 7 and −1 are shown as 0. Each open also clears AbortRequested.
TEST(AnaCondition, OpeningBringsTheRememberedSettingsIntoRange) {
  struct Case {
    long first, last;
    int evalMode, outputMode;
    const char *firstText, *lastText;
    int shownEval, shownOutput;
  };
  const Case cases[] = {
      {50, 200, 1, 1, "50", "120", 1, 1},
      {0, 0, 0, 0, "1", "120", 0, 0},  // a fresh program
      {121, -3, 7, -1, "1", "120", 0, 0},
      {120, 1, 0, 1, "120", "1", 0, 1},  // the order is the start button's business
  };
  for (const Case& c : cases) {
    SheetApp s(120);
    s.app.Solk.FirstRec = c.first;
    s.app.Solk.LastRec = c.last;
    s.app.Solk.EvalMode = c.evalMode;
    s.app.Solk.OutputMode = c.outputMode;
    s.app.Solk.DeptCodes = "1,3";
    s.app.AbortRequested = 1;
    AnaConditionFields f = AnaConditionOpen(s.app);
    EXPECT_EQ(f.firstRec, c.firstText) << c.first;
    EXPECT_EQ(f.lastRec, c.lastText) << c.last;
    EXPECT_EQ(f.evalMode, c.shownEval);
    EXPECT_EQ(f.outputMode, c.shownOutput);
    EXPECT_EQ(f.deptCodes, "1,3");
    EXPECT_EQ(s.app.AbortRequested, 0);
  }
}

TEST(AnaCondition, DepartmentCodesAreNormalised) {
  const std::pair<const char*, const char*> cases[] = {
      {"1, 3, 5", "1,3,5"}, {"1、3、5", "1,3,5"}, {"1、 3，５", "1,3,５"}, {" 1､2 ", "1,2"},
      {"1　3", "13"},       {"　", ""},          {"", ""},              {"A-1,b2", "A-1,b2"},
  };
  for (const auto& [typed, codes] : cases) EXPECT_EQ(NormalizeDeptCodes(typed), codes) << typed;
}

// Modes are copied from the fields, and the department codes are normalised before they are
// stored. No message is logged for any of these cases.
TEST(AnaCondition, StartTakesTheBoxesAsTheyStand) {
  struct Case {
    const char *first, *last;
    long firstRec, lastRec;
  };
  const Case cases[] = {
      {"", "", 50, 100},       // blank boxes keep the remembered range
      {"0", "", 1, 100},       // out of range: 1 and NEntRec
      {"-4", "121", 1, 120},   {" 12 ", "12", 12, 12},
      {"１２", "２０", 12, 20},  // full-width digits
      {"12.5", "13.5", 12, 14},  // whole numbers, halves to even
  };
  for (const Case& c : cases) {
    SheetApp s(120);
    s.app.Solk.FirstRec = 50;
    s.app.Solk.LastRec = 100;
    FakeUi ui;
    // The fields are evalMode, firstRec, lastRec, deptCodes and outputMode, in that order.
    AnaConditionFields f{1, c.first, c.last, "1、 3", 1};
    ASSERT_TRUE(AnaConditionTake(s.app, ui, f)) << c.first << " " << c.last;
    EXPECT_EQ(s.app.Solk.FirstRec, c.firstRec) << c.first;
    EXPECT_EQ(s.app.Solk.LastRec, c.lastRec) << c.last;
    EXPECT_EQ(s.app.Solk.EvalMode, 1);
    EXPECT_EQ(s.app.Solk.OutputMode, 1);
    EXPECT_EQ(s.app.Solk.DeptCodes, "1,3");
    EXPECT_TRUE(ui.log.empty());
  }
}

// Each refusal logs one warning, requests no window and leaves the remembered range and mode
// untouched.
TEST(AnaCondition, StartRefusesWordsAndAReversedRange) {
  const std::pair<AnaConditionFields, const char*> cases[] = {
      {{0, "abc", "", "", 0}, "Message[Warning] 設定エラー: レコード番号が数値ではありません [abc]"},
      {{0, "1", "2x", "", 0}, "Message[Warning] 設定エラー: レコード番号が数値ではありません [2x]"},
      {{0, "90", "80", "", 0}, "Message[Warning] 設定エラー: 開始レコード（90）が終了レコード（80）より後ろにあります"},
  };
  for (const auto& [fields, message] : cases) {
    SheetApp s(120);
    s.app.Solk.FirstRec = 50;
    s.app.Solk.LastRec = 100;
    s.app.Solk.EvalMode = 1;
    WindowUi ui;
    EXPECT_FALSE(AnaConditionStart(s.app, ui, fields));
    EXPECT_EQ(ui.log, std::vector<std::string>{message});
    EXPECT_TRUE(ui.windows.empty());
    EXPECT_EQ(s.app.Solk.FirstRec, 50);
    EXPECT_EQ(s.app.Solk.EvalMode, 1);
  }
}

// Four records with department texts "1", "3", "13" and blank in item 3, and the same values in
// items 5, 6 and 45.
struct Persons : SheetApp {
  Persons() : SheetApp(4) {
    const char* depts[] = {"1", "3", "13", ""};
    for (int r = 1; r <= 4; ++r) Set(r, 3, depts[r - 1]).Set(r, 5, "1").Set(r, 6, "40").Set(r, 45, "35");
  }
};

// The second run has blank boxes, so it keeps the range 2–3 from the first run. Of records 2 and
// 3, only department "3" is in the list "1,3"; "13" does not match. That leaves one person.
TEST(AnaCondition, RunsTheChosenEvaluationAndShowsTheResult) {
  Persons s;
  WindowUi ui;
  ASSERT_TRUE(AnaConditionStart(s.app, ui, {0, "2", "3", "", 0}));
  EXPECT_EQ(ui.windows, (std::vector<std::string>{"show status", "show result"}));
  EXPECT_TRUE(s.app.StatusWinShown);
  EXPECT_TRUE(s.app.ResultWinShown);
  EXPECT_EQ(s.app.Reports.Shown().PageCount(), 2);  // one sheet per record

  ui.windows.clear();
  ASSERT_TRUE(AnaConditionStart(s.app, ui, {1, "", "", "1, 3", 1}));
  EXPECT_EQ(ui.windows, (std::vector<std::string>{"show status", "show result"}));
  EXPECT_NE(solktest::JoinedText(s.app.Reports.Shown(), 0).find("対象人数（人）： 1"), std::string::npos);
  EXPECT_EQ(s.app.Reports.Shown().PageCount(), 6);  // detailed

  // The dialog opens again with the same choices.
  AnaConditionFields f = AnaConditionOpen(s.app);
  EXPECT_EQ(f.evalMode, 1);
  EXPECT_EQ(f.outputMode, 1);
  EXPECT_EQ(f.firstRec, "2");
  EXPECT_EQ(f.lastRec, "3");
  EXPECT_EQ(f.deptCodes, "1,3");
}

// The fake event pump sets the abort flag, so the status window is shown and then closed, and no
// result window follows. In mode 0 the shown document is no longer the earlier one.
TEST(AnaCondition, AnAbortClosesTheStatusWindowAndShowsNoResult) {
  for (int mode : {0, 1}) {
    Persons s;
    ReportView before;
    before.StartDoc();
    before.Text("前の文書");
    before.EndDoc();
    s.app.Reports.Put("前の文書", before.TakeOutput());
    WindowUi ui;
    ui.onProcessEvents = [&] { s.app.AbortRequested = 1; };
    ASSERT_TRUE(AnaConditionStart(s.app, ui, {mode, "", "", "", 0}));
    EXPECT_EQ(ui.windows, (std::vector<std::string>{"show status", "close status"})) << mode;
    EXPECT_FALSE(s.app.StatusWinShown);
    EXPECT_FALSE(s.app.ResultWinShown);
    // The overall evaluation aborts before it writes: the document stays.
    EXPECT_EQ(solktest::JoinedText(s.app.Reports.Shown()) == "前の文書", mode == 1);
  }
}

// Cancel only sets the abort flag; the evaluation loop picks it up.
TEST(AnaCondition, CancelRequestsTheAbort) {
  SheetApp s(1);
  AnaConditionCancel(s.app);
  EXPECT_EQ(s.app.AbortRequested, 1);
}

}  // namespace
}  // namespace talo
