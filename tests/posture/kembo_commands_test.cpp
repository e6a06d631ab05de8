// The commands "OWAS評価" and "各時点のOWAS-AC再判定": questions, progress,
// abort paths and what they leave behind.
#include <gtest/gtest.h>

#include "app/EditPath.h"
#include "posture/KemboCommands.h"
#include "posture/KemboFixture.h"
#include "posture/KemboReport.h"
#include "support/FakeUi.h"

namespace talo {
namespace {

// Records the window requests next to the questions; with the status bar
// off the progress shows in the progress window, whose title is recorded.
class ProgressUi : public FakeUi {
 public:
  // Each window call is logged by name, so the tests can check its order against the questions.
  void ShowStatusWindow() override { log.push_back("ShowStatusWindow"); }
  void CloseStatusWindow() override { log.push_back("CloseStatusWindow"); }
  void ShowResultWindow() override { log.push_back("ShowResultWindow"); }
  bool StatusBarShown() override { return false; }
  void ShowProgressWindow(std::string_view t) override { log.push_back("Progress " + std::string(t)); }
  void CloseProgressWindow() override { log.push_back("CloseProgressWindow"); }
};

// Four records with work codes 1 and 2; the fourth has the missing mark for back, so it cannot be
// judged.
App SampleApp() {
  App app = KemboApp(2);
  AddRecord(app, "08:00:00", "1", "1", "2", "1", "1");
  AddRecord(app, "08:00:30", "3", "1", "2", "1", "2", "lift");
  AddRecord(app, "08:01:00", "4", "2", "4", "3", "1");
  AddRecord(app, "08:01:30", "-", "1", "2", "1", "2");
  return app;
}

TEST(KemboEva, AsksAndShowsTheReport) {
  App app = SampleApp();
  ProgressUi ui;
  // Answering No ends the command after the question; no report is made.
  ui.answers = {Answer::No};
  KemboEva(app, ui);
  ASSERT_EQ(ui.log.size(), 1u);
  EXPECT_EQ(ui.log[0], "Ask[YesNo,No,Question] KEMBO評価: 全データを集計してOWAS評価を行ってよろしいですか");
  EXPECT_TRUE(app.Reports.Empty());

  ui.log.clear();
  ui.answers = {Answer::Yes};
  KemboEva(app, ui);
  // After Yes, the status window opens, then the progress window shows while counting; it is
  // closed twice before the result window opens.
  EXPECT_EQ(ui.log, (std::vector<std::string>{
                        "Ask[YesNo,No,Question] KEMBO評価: 全データを集計してOWAS評価を行ってよろしいですか",
                        "ShowStatusWindow", "Progress KEMBO評価集計中", "CloseProgressWindow",
                        "CloseProgressWindow", "ShowResultWindow"}));
  EXPECT_TRUE(app.StatusWinShown);
  EXPECT_TRUE(app.ResultWinShown);
  EXPECT_EQ(app.Reports.ShownName(), kKemboReportName);
  EXPECT_TRUE(app.Reports.Shown().Ended);
  // The fixture's table gives each record the category of its back code, so records 2 and 3, with
  // backs 3 and 4, make two AC3/AC4 time points.
  EXPECT_NE(ExportText(app.Reports.Shown()).find("AC3とAC4の時点数： 2"), std::string::npos);
  EXPECT_FALSE(app.Modified);  // the records are only read
  EXPECT_EQ(app.Doc.Cells.Text(2, 6), "");
}

TEST(KemboEva, AbortEndsTheDocumentAndClosesTheStatusWindow) {
  App app = SampleApp();
  ProgressUi ui;
  ui.answers = {Answer::Yes};
  int events = 0;
  // The fake UI calls this hook when the command processes events; the abort flag is raised on the
  // second call.
  ui.onProcessEvents = [&] {
    if (++events == 2) app.AbortRequested = 1;  // during the second record
  };
  KemboEva(app, ui);
  // An aborted evaluation clears both window flags and ends with the status window closed, yet the
  // report it leaves is still marked ended and can be exported.
  EXPECT_FALSE(app.StatusWinShown);
  EXPECT_FALSE(app.ResultWinShown);
  EXPECT_EQ(ui.log.back(), "CloseStatusWindow");
  const PageDocument& doc = app.Reports.Shown();
  EXPECT_TRUE(doc.Ended);
  const std::string text = ExportText(doc, "\n");
  // The list stops after the second record; nothing of the later sections.
  EXPECT_NE(text.find("  08:00:30      3121(3)       2           lift\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("4243(4)"), std::string::npos);
  EXPECT_EQ(text.find("時点数"), std::string::npos);
}

TEST(KemboACJudge, AsksThenRewritesItemSix) {
  App app = SampleApp();
  app.Doc.Cells.SetText(1, 6, "4");  // stale categories
  app.Doc.Cells.SetText(4, 6, "-");
  ProgressUi ui;
  // Both No and Cancel leave item 6 and the modified flag untouched.
  for (Answer a : {Answer::No, Answer::Cancel}) {
    ui.answers = {a};
    KemboACJudge(app, ui);
    EXPECT_EQ(app.Doc.Cells.Text(1, 6), "4");
    EXPECT_FALSE(app.Modified);
  }
  EXPECT_EQ(ui.log[0], "Ask[YesNoCancel,No,Question] 各時点のKEMBO-AC再判定: 各時点のACの再判定を実行してよろしいですか");

  ui.log.clear();
  ui.answers = {Answer::Yes};
  KemboACJudge(app, ui);
  EXPECT_EQ(ui.log[1], "Progress AC再判定実行中！");
  // Record 1 gets category 1 from back code 1 in place of the stale 4; record 4 has the missing
  // back mark, so its stale "-" is cleared.
  const char* expected[] = {"", "1", "3", "4", ""};  // not judged: emptied
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(app.Doc.Cells.Text(r, 6), expected[r]) << r;
  EXPECT_TRUE(app.Modified);

  App empty = KemboApp(2);
  ui.log.clear();
  KemboACJudge(empty, ui);
  EXPECT_TRUE(ui.log.empty());  // no records: no question
}

TEST(KemboACJudge, AbortKeepsTheRecordsDoneAndCountsAsChanged) {
  App app = SampleApp();
  // A marker in every item 6 cell tells untouched records from judged ones.
  for (int r = 1; r <= 4; ++r) app.Doc.Cells.SetText(r, 6, "x");
  FakeUi ui;
  ui.answers = {Answer::Yes};
  int events = 0;
  ui.onProcessEvents = [&] {
    if (++events == 2) app.AbortRequested = 1;
  };
  KemboACJudge(app, ui);
  // Records 1 and 2 are judged before the abort takes effect; records 3 and 4 keep their marker.
  EXPECT_EQ(app.Doc.Cells.Text(1, 6), "1");
  EXPECT_EQ(app.Doc.Cells.Text(2, 6), "3");
  EXPECT_EQ(app.Doc.Cells.Text(3, 6), "x");
  EXPECT_EQ(app.Doc.Cells.Text(4, 6), "x");
  EXPECT_TRUE(app.Modified);
  // One undo takes back what the aborted run judged.
  ASSERT_TRUE(UndoCommand(app, ui));
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(app.Doc.Cells.Text(r, 6), "x") << r;
  ASSERT_TRUE(RedoCommand(app, ui));
  EXPECT_EQ(app.Doc.Cells.Text(2, 6), "3");
}

TEST(ReJudgeAc, ChangeCanBeReverted) {
  App app = SampleApp();
  app.Doc.Cells.SetText(3, 6, "2");
  FakeUi ui;
  // ReJudgeAc runs without a question and returns an AcChange that counts the records it went
  // through and can put back their earlier texts.
  const AcChange change = ReJudgeAc(app, ui);
  EXPECT_EQ(change.Records(), 4);
  EXPECT_EQ(app.Doc.Cells.Text(3, 6), "4");
  change.Revert(app);
  EXPECT_EQ(app.Doc.Cells.Text(3, 6), "2");
  // Row 1 was empty before the judgement and is empty again after Revert.
  EXPECT_EQ(app.Doc.Cells.Text(1, 6), "");
}

}  // namespace
}  // namespace talo
