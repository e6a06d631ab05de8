/*
 * Tests the status log, closing of the output windows, the overview guide and the about box. Each
 * test builds a fresh App, calls the free functions with it and a fake UI, and then checks three
 * things: the App's window flags, its Reports store, and the calls or messages the fake recorded.
 * The status log keeps its text in the App and tells the UI after each change. The overview and
 * about texts depend on Doc.FileProperty.SystemName and on files found in ProgramDir.
 */
#include <gtest/gtest.h>

#include "app/About.h"
#include "app/OutputWindows.h"
#include "app/Overview.h"
#include "app/StatusLog.h"
#include "platform/ReportView.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

namespace talo {
namespace {

// Counts each window hook the code calls, so a test can check how often a window was shown or
// closed, or how often its log was reported as changed.
class WindowUi : public FakeUi {
 public:
  int statusShows = 0, resultShows = 0, logChanges = 0, closes = 0;
  void ShowStatusWindow() override { ++statusShows; }
  void StatusLogChanged() override { ++logChanges; }
  void ShowResultWindow() override { ++resultShows; }
  void CloseOutputWindows() override { ++closes; }
};

// Two appends and one clear each notify the UI, which gives three log changes. Reading returns the
// appended texts joined with nothing between them, and the CRLF inside the first text is kept.
TEST(StatusLog, ClearAppendReadAndShow) {
  App app;
  WindowUi ui;
  StatusLogAppend(app, ui, "第1レコード / 2)身長: 範囲外データ [250]\r\n");
  StatusLogAppend(app, ui, "次");
  EXPECT_EQ(StatusLogRead(app), "第1レコード / 2)身長: 範囲外データ [250]\r\n次");
  StatusLogClear(app, ui);
  EXPECT_EQ(StatusLogRead(app), "");
  EXPECT_EQ(ui.logChanges, 3);
  ShowStatusWindow(app, ui);
  EXPECT_TRUE(app.StatusWinShown);
  EXPECT_EQ(ui.statusShows, 1);
}

// Closing through the close box both clears the shown flag and empties the log, so reopening the
// window does not bring back the old error text.
TEST(StatusLog, ClosedWindowOpensAnewWithAnEmptyLog) {
  App app;
  WindowUi ui;
  ShowStatusWindow(app, ui);
  StatusLogAppend(app, ui, "<< 3個のエラーが見つかりました >>\r\n");
  StatusWindowClosed(app);  // close box
  EXPECT_FALSE(app.StatusWinShown);
  EXPECT_EQ(StatusLogRead(app), "");
  ShowStatusWindow(app, ui);
  EXPECT_TRUE(app.StatusWinShown);
  EXPECT_EQ(StatusLogRead(app), "");
}

// A report is stored under "x" before the close so that the test can see the store emptied. One
// close call to the UI covers both windows.
TEST(OutputWindows, CloseClearsBothFlags) {
  App app;
  WindowUi ui;
  ShowStatusWindow(app, ui);
  ShowResultWindow(app, ui);
  ReportView doc;
  doc.StartDoc();
  doc.Text("x");
  app.Reports.Put("x", doc.TakeOutput());
  CloseOutputWindows(app, ui);
  EXPECT_EQ(ui.closes, 1);
  EXPECT_FALSE(app.StatusWinShown);
  EXPECT_FALSE(app.ResultWinShown);
  EXPECT_EQ(app.Reports.Shown().PageCount(), 0);
  EXPECT_TRUE(app.Reports.Empty());
}

// With no files set up, TALO and SOLK both get a finished one-page document with a single
// placeholder item, stored under the name 概要説明. The result window is shown exactly once per run.
TEST(Overview, OtherSystemsShowInPreparation) {
  for (const char* system : {"TALO", "SOLK"}) {
    App app;
    WindowUi ui;
    app.Doc.FileProperty.SystemName = system;
    ShowOverview(app, ui);
    const PageDocument& doc = app.Reports.Shown();
    EXPECT_EQ(app.Reports.ShownName(), "概要説明");
    ASSERT_EQ(doc.PageCount(), 1);
    ASSERT_EQ(doc.Page(0).items.size(), 1u);
    EXPECT_EQ(doc.Page(0).items[0].text, "(準備中）");
    EXPECT_TRUE(doc.Ended);
    EXPECT_TRUE(app.ResultWinShown);
    EXPECT_EQ(ui.resultShows, 1);
  }
}

// For KEMBO the guide comes from kembo.txt in ProgramDir. While that file is missing, nothing is
// shown and no message is logged.
TEST(Overview, KemboShowsItsGuide) {
  TempDir dir;
  App app;
  WindowUi ui;
  app.ProgramDir = dir.Path();
  app.Doc.FileProperty.SystemName = "KEMBO";

  ShowOverview(app, ui);  // no kembo.txt: nothing happens
  EXPECT_EQ(app.Reports.Shown().PageCount(), 0);
  EXPECT_FALSE(app.ResultWinShown);
  EXPECT_TRUE(ui.log.empty());

  dir.WriteCp932("kembo.txt", "ＫＥＭＢＯの概要\n\n姿勢コード\n");
  ShowOverview(app, ui);
  ASSERT_EQ(app.Reports.Shown().PageCount(), 1);
  const auto& items = app.Reports.Shown().Page(0).items;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "ＫＥＭＢＯの概要");
  EXPECT_EQ(items[1].text, "姿勢コード");
  // The empty middle line of the file makes no item but still takes a line, so the second item
  // sits two line heights below the first.
  EXPECT_DOUBLE_EQ(items[1].y1, items[0].y1 + 2 * ReportView().LineHeight());
  EXPECT_TRUE(app.ResultWinShown);

  // The shipped guide reads as CP932.
  dir.CopyFromProgramDir("kembo.txt");
  ShowOverview(app, ui);
  // More than five items and no logged warning together show that the whole shipped file was read
  // and split into lines.
  EXPECT_GT(app.Reports.Shown().Page(0).items.size(), 5u);
  EXPECT_TRUE(ui.log.empty());
}

// The file ends in a byte that does not decode. The single logged warning must begin with the
// quoted text, and the result window stays closed.
TEST(Overview, DamagedGuideIsReportedAndKeepsTheWindow) {
  TempDir dir;
  App app;
  WindowUi ui;
  app.ProgramDir = dir.Path();
  app.Doc.FileProperty.SystemName = "KEMBO";
  dir.WriteBytes("kembo.txt", std::string("ab\x81", 3));
  ShowOverview(app, ui);
  ASSERT_EQ(ui.log.size(), 1u);
  EXPECT_EQ(ui.log[0].rfind("Message[Warning] KEMBOシステムエラー: 概要説明ファイル kembo.txt を読み込めません", 0), 0u);
  EXPECT_FALSE(app.ResultWinShown);
}

// AboutBoxText picks each text by SystemName. TALO has an empty title, while the KEMBO and SOLK
// titles begin with the system name. Only the prefixes of those titles are checked.
TEST(About, TextsBySystem) {
  App app;
  app.Doc.FileProperty.SystemName = "TALO";
  AboutText t = AboutBoxText(app);
  EXPECT_EQ(t.caption, "TALOのﾊﾞｰｼﾞｮﾝ情報");
  EXPECT_EQ(t.heading, "統計解析ソフトTALO");
  EXPECT_EQ(t.title, "");
  EXPECT_EQ(t.description, "本ソフトは、汎用の統計解析ソフトである。");
  EXPECT_EQ(t.version, "ﾊﾞｰｼﾞｮﾝ 0.92.1");
  EXPECT_EQ(t.disclaimer,
            "警告：　本ソフトは、開発途上にある。本ソフトの使用によって受けた不利益の責任を開発者はいっさい請け負わない。");

  app.Doc.FileProperty.SystemName = "KEMBO";
  t = AboutBoxText(app);
  EXPECT_EQ(t.caption, "KEMBOのﾊﾞｰｼﾞｮﾝ情報");
  EXPECT_EQ(t.title.rfind("KEMBO", 0), 0u);
  EXPECT_EQ(t.description,
            "本ソフトは、汎用統計解析ソフトTALOに、作業による筋骨格系負担評価のためのシステムであるKEMBOを組み込んだものである。");

  app.Doc.FileProperty.SystemName = "SOLK";
  t = AboutBoxText(app);
  EXPECT_EQ(t.title.rfind("SOLK", 0), 0u);
  EXPECT_EQ(t.description,
            "本ソフトは、汎用統計解析ソフトTALOに、健康づくり支援システムであるSOLKを組み込んだものである。");

  // For SOLK, StartSysInfo logs one message without a warning level instead of showing anything.
  FakeUi ui;
  StartSysInfo(app, ui);
  EXPECT_EQ(ui.log, (std::vector<std::string>{"Message[None] SOLK: 現時点ではｼｽﾃﾑ情報を使用できません"}));
}

// The icon path is empty until a file named after the system in lower case (kembo.ico, talo.ico)
// exists in ProgramDir. It changes as soon as SystemName changes.
TEST(About, SystemIconOnlyWhenTheFileExists) {
  TempDir dir;
  App app;
  app.ProgramDir = dir.Path();
  app.Doc.FileProperty.SystemName = "KEMBO";
  EXPECT_EQ(SystemIconPath(app), "");
  dir.WriteBytes("kembo.ico", "icon");
  dir.WriteBytes("talo.ico", "icon");
  EXPECT_EQ(SystemIconPath(app), dir.File("kembo.ico"));
  app.Doc.FileProperty.SystemName = "TALO";
  EXPECT_EQ(SystemIconPath(app), dir.File("talo.ico"));
}

}  // namespace
}  // namespace talo
