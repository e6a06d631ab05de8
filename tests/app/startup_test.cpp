/*
 * Tests starting and shutting down the application. StartUp reads talo.ini and chooses a template:
 * the one named there, or else one from the program folder. It loads the system that template
 * describes, resets the App's state, and sets the caption, icon and window through the fake UI.
 * Failed loads are logged as warnings and make StartUp return false. ShutDown first asks a close
 * callback, which may cancel, and only then writes talo.ini.
 */
#include <gtest/gtest.h>

#include "app/ShellFakeUi.h"
#include "app/Startup.h"
#include "support/TempDir.h"

namespace talo {
namespace {

struct StartupTest : ::testing::Test {
  TempDir dir;
  App app;
  ShellFakeUi ui;
  StartupTest() { app.ProgramDir = dir.Path(); }
  // Writes a settings file that names the given template, leaves the data folder empty and sets
  // window state 2.
  void Ini(const std::string& line1) { dir.WriteCp932("talo.ini", line1 + "\n\n 2 \n"); }
};

// A start resets the flags, case setting, cursor, record count and Edit menu from earlier use. It
// sets the caption to the system and version, and uses the icon found in the program folder.
TEST_F(StartupTest, StartsTheGeneralSystemFromNormalIfpWithCleanFlags) {
  dir.CopyFromProgramDir("normal.ifp");
  dir.CopyFromProgramDir("talo.ico");
  app.FileOpened = app.ResultWinShown = app.StatusWinShown = app.TabletShown = true;
  app.IgnoreCase = true;
  app.View.SetCurrent(7, 3);
  app.Menus[MenuId::Edit].enabled = true;
  ASSERT_TRUE(StartUp(app, ui));
  EXPECT_TRUE(ui.log.empty()) << ui.log.front();
  EXPECT_EQ(app.Doc.FileProperty.SystemName, "TALO");
  EXPECT_FALSE(app.FileOpened || app.ResultWinShown || app.StatusWinShown || app.TabletShown || app.IgnoreCase);
  EXPECT_EQ(app.View.Row(), 1);
  EXPECT_EQ(app.View.Col(), 1);
  EXPECT_EQ(app.Doc.NEntRec, 0);
  EXPECT_FALSE(app.Menus.Enabled(MenuId::Edit));
  EXPECT_EQ(ui.caption.rfind("TALO ver.", 0), 0u);
  EXPECT_EQ(ui.icon, dir.File("talo.ico"));
  ASSERT_TRUE(ui.applied);
  EXPECT_EQ(ui.applied->state, 2);  // no settings file: maximised
}

TEST_F(StartupTest, TheTemplateNamedInTheSettingsChoosesSystemAndIcon) {
  for (const char* f : {"normal.ifp", "kembo.ifp", "solk.ifp", "KemboACTbl1.csv", "SolkCmtLst.csv", "talo.ico",
                        "kembo.ico", "solk.ico"})
    dir.CopyFromProgramDir(f);
  struct Case {
    const char* file;
    const char* system;
    const char* icon;
  };
  for (const Case& c : {Case{"kembo.ifp", "KEMBO", "kembo.ico"}, Case{"solk.ifp", "SOLK", "solk.ico"},
                        Case{"normal.ifp", "TALO", "talo.ico"}}) {
    SCOPED_TRACE(c.file);
    Ini(dir.File(c.file));
    // Only the UI is reset between cases. The App keeps its earlier start, and the newly named
    // template still decides the system and icon.
    ui = ShellFakeUi{};
    ASSERT_TRUE(StartUp(app, ui));
    EXPECT_EQ(app.Doc.FileProperty.SystemName, c.system);
    EXPECT_EQ(ui.icon, dir.File(c.icon));
    EXPECT_EQ(ui.caption.rfind(std::string(c.system) + " ver.", 0), 0u);
  }
}

TEST_F(StartupTest, WithoutNormalIfpAMissingNamedTemplateFallsBackOnKembo) {
  dir.CopyFromProgramDir("kembo.ifp");
  dir.CopyFromProgramDir("KemboACTbl1.csv");
  Ini(dir.File("gone.ifp"));
  ASSERT_TRUE(StartUp(app, ui));
  EXPECT_EQ(app.Doc.FileProperty.SystemName, "KEMBO");
  EXPECT_EQ(app.Settings.PropFilePath, dir.File("kembo.ifp"));
  EXPECT_EQ(ui.icon, "");  // no kembo.ico here: the built-in icon stays
}

// A settings file naming a damaged template does not stop every start: the
// damage is reported, then the program folder's templates are taken as for
// a missing one; the settings written at the end name the one in use.
TEST_F(StartupTest, ADamagedNamedTemplateIsReportedAndPassedOver) {
  // The broken template has too few lines to load. Its failure is logged, and normal.ifp is taken
  // instead and stored as the template in use.
  dir.CopyFromProgramDir("normal.ifp");
  dir.WriteCp932("broken.ifp", "TALO\nNORMAL\n");
  Ini(dir.File("broken.ifp"));
  ASSERT_TRUE(StartUp(app, ui));
  ASSERT_EQ(ui.log.size(), 1u);
  const std::string reported =
      "Message[Warning] TALO/KEMBO/SOLKシステムエラー: ファイルプロパティファイルが読み込めません\n" + dir.File("broken.ifp");
  EXPECT_EQ(ui.log[0].rfind(reported, 0), 0u) << ui.log[0];
  EXPECT_EQ(app.Doc.FileProperty.SystemName, "TALO");
  EXPECT_EQ(app.Settings.PropFilePath, dir.File("normal.ifp"));

  // A damaged normal.ifp with no other template ends the start as before.
  dir.WriteCp932("normal.ifp", "TALO\n");
  // With no other template to fall back on, the start fails with a single logged warning.
  Ini(dir.File("normal.ifp"));
  ui = ShellFakeUi{};
  EXPECT_FALSE(StartUp(app, ui));
  EXPECT_EQ(ui.log.size(), 1u);
}

TEST_F(StartupTest, FailsWhenNoSystemCanBeLoaded) {
  // With no template at all, the start fails with one warning and sets no icon.
  ASSERT_FALSE(StartUp(app, ui));
  EXPECT_EQ(ui.log, std::vector<std::string>{
                        "Message[Warning] TALO/KEMBO/SOLKシステムエラー: ファイルプロパティファイルが存在しません"});
  EXPECT_EQ(ui.icon, "");

  // A posture template without its action-category table.
  dir.CopyFromProgramDir("kembo.ifp");
  ui = ShellFakeUi{};
  ASSERT_FALSE(StartUp(app, ui));
  EXPECT_EQ(ui.log.size(), 1u);
}

// The close callback records whether talo.ini already exists when it is called, which shows that
// it runs before the write. Returning false cancels the shutdown, and no ini is written.
TEST_F(StartupTest, ShutdownClosesTheDataFileFirstAndStopsOnCancel) {
  dir.CopyFromProgramDir("normal.ifp");
  ASSERT_TRUE(StartUp(app, ui));
  std::vector<std::string> order;
  bool allow = false;
  auto closeFile = [&] {
    order.push_back(dir.Exists("talo.ini") ? "close after ini" : "close");
    return allow;
  };
  EXPECT_FALSE(ShutDown(app, ui, closeFile));
  EXPECT_FALSE(dir.Exists("talo.ini"));
  allow = true;
  EXPECT_TRUE(ShutDown(app, ui, closeFile));
  EXPECT_EQ(order, (std::vector<std::string>{"close", "close"}));
  EXPECT_EQ(dir.ReadBytes("talo.ini"), dir.File("normal.ifp") + "\r\n\r\n 2 \r\n");
}

TEST_F(StartupTest, AFailedStartStillWritesTheSettingsWhenTheWindowCloses) {
  // The named template is missing and no fallback exists, so StartUp fails. ShutDown with no close
  // callback still succeeds and writes back the template path from the settings.
  Ini(dir.File("gone.ifp"));
  ASSERT_FALSE(StartUp(app, ui));
  EXPECT_TRUE(ShutDown(app, ui, nullptr));
  EXPECT_EQ(dir.ReadBytes("talo.ini"), dir.File("gone.ifp") + "\r\n\r\n 2 \r\n");
}

}  // namespace
}  // namespace talo
