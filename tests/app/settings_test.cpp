#include <gtest/gtest.h>

#include "app/Settings.h"
#include "app/ShellFakeUi.h"
#include "support/TempDir.h"

namespace talo {
namespace {

// Points ProgramDir at a fresh temporary folder, so talo.ini and the default template are looked
// up there.
struct SettingsTest : ::testing::Test {
  TempDir dir;
  App app;
  ShellFakeUi ui;
  SettingsTest() { app.ProgramDir = dir.Path(); }
};

// With no file, the stale data folder is cleared, the template becomes normal.ifp in the program
// folder, and state 2 with a 9000 by 12000 size is applied to the window.
TEST_F(SettingsTest, WithoutAFileTheDefaultsHold) {
  app.Settings.DataFolder = "stale";
  ReadSettings(app, ui);
  EXPECT_EQ(app.Settings.PropFilePath, dir.File("normal.ifp"));
  EXPECT_EQ(app.Settings.DataFolder, "");
  EXPECT_EQ(app.Settings.WinState, 2);
  ASSERT_TRUE(ui.applied);
  EXPECT_EQ(ui.applied->state, 2);
  EXPECT_EQ(app.Settings.WinHeight, 9000);  // the window's design size
  EXPECT_EQ(app.Settings.WinWidth, 12000);
  EXPECT_TRUE(ui.log.empty());
}

// Each line is trimmed of spaces. A first line holding only spaces counts as empty and falls back
// to normal.ifp.
TEST_F(SettingsTest, LinesAreTrimmedAndAnEmptyFirstLineMeansNormalIfp) {
  dir.WriteCp932("talo.ini", "  /data/t/kembo.ifp  \n  /data/調査 \n 1 \n");
  ReadSettings(app, ui);
  EXPECT_EQ(app.Settings.PropFilePath, "/data/t/kembo.ifp");
  EXPECT_EQ(app.Settings.DataFolder, "/data/調査");
  EXPECT_EQ(app.Settings.WinState, 1);

  dir.WriteCp932("talo.ini", "   \n\n 2 \n");
  ReadSettings(app, ui);
  EXPECT_EQ(app.Settings.PropFilePath, dir.File("normal.ifp"));
  EXPECT_EQ(app.Settings.DataFolder, "");
}

// Screen 28800 x 16200 twips (1920 x 1080 pixels).
TEST_F(SettingsTest, StateAndPlacementAreCheckedAgainstTheScreen) {
  struct Case {
    const char* state;
    const char* placement;
    int winState;
    double top, left, height, width;
  };
  // The cases show the rules. A state that is not 0, 1 or 2 becomes 2. State 0 needs exactly four
  // numbers and a height and width of at least 2000, and must fit the screen, or it becomes 2. A
  // negative position, or one that runs off the screen, is set to 0: 10000 plus 7200 passes 16200,
  // while 9000 plus 7200 fits exactly.
  const Case cases[] = {
      {" 0 ", " 120 , 240 , 7200 , 9600 ", 0, 120, 240, 7200, 9600},
      {"0", "120,240,7200,9600", 0, 120, 240, 7200, 9600},
      {"0", "120.5, 240, 7200, 9600", 0, 120.5, 240, 7200, 9600},
      {"2", " 120 , 240 , 7200 , 9600 ", 2, 0, 0, 9000, 12000},  // line 4 only counts for state 0
      {"1", "", 1, 0, 0, 9000, 12000},
      {"3", "", 2, 0, 0, 9000, 12000},
      {"normal", "", 2, 0, 0, 9000, 12000},
      {"", "", 2, 0, 0, 9000, 12000},
      {"0", "0, 0, 7200, 1999", 2, 0, 0, 7200, 1999},   // too narrow
      {"0", "0, 0, 1999, 9600", 2, 0, 0, 1999, 9600},   // too low
      {"0", "0, 0, 2000, 2000", 0, 0, 0, 2000, 2000},
      {"0", "-100, 240, 7200, 9600", 0, 0, 240, 7200, 9600},
      {"0", "120, -1, 7200, 9600", 0, 120, 0, 7200, 9600},
      {"0", "10000, 240, 7200, 9600", 0, 0, 240, 7200, 9600},    // off the bottom: moved up
      {"0", "120, 20000, 7200, 9600", 0, 120, 0, 7200, 9600},    // off the right: moved left
      {"0", "9000, 19200, 7200, 9600", 0, 9000, 19200, 7200, 9600},  // exactly fits
      {"0", "0, 0, 16201, 9600", 2, 0, 0, 16201, 9600},  // higher than the screen
      {"0", "0, 500, 7200, 28801", 2, 0, 0, 7200, 28801},  // wider than the screen
      // A line 4 that is not four numbers is no placement.
      {"0", "", 2, 0, 0, 9000, 12000},
      {"0", "120, 240, 7200", 2, 0, 0, 9000, 12000},
      {"0", "120, 240, 7200, 9600, 5", 2, 0, 0, 9000, 12000},
      {"0", "a, b, c, d", 2, 0, 0, 9000, 12000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("[") + c.state + "] [" + c.placement + "]");
    dir.WriteCp932("talo.ini", std::string("/p.ifp\n/data\n") + c.state + "\n" + c.placement + "\n");
    // Every case starts from the same window before its read.
    ui.window = WindowPlacement{2, 0, 0, 9000, 12000};
    ReadSettings(app, ui);
    const AppSettings& s = app.Settings;
    EXPECT_EQ(s.WinState, c.winState);
    ASSERT_TRUE(ui.applied);
    EXPECT_EQ(ui.applied->state, c.winState);
    // Placement values are compared only for state 0, since other states keep the default size.
    if (c.winState == 0) {
      EXPECT_EQ(s.WinTop, c.top);
      EXPECT_EQ(s.WinLeft, c.left);
      EXPECT_EQ(s.WinHeight, c.height);
      EXPECT_EQ(s.WinWidth, c.width);
      EXPECT_EQ(ui.applied->top, c.top);
      EXPECT_EQ(ui.applied->width, c.width);
    }
  }
  EXPECT_TRUE(ui.log.empty());
}

// Reading the settings also closes the input method and turns the timer and voice alarm options
// back on, whatever they were before.
TEST_F(SettingsTest, ReadingResetsTheInputMethodAndTimerOptions) {
  app.ImeOpen = true;
  app.UseTimerTime = 0;
  app.UseVoiceAlarm = 0;
  ReadSettings(app, ui);
  EXPECT_FALSE(app.ImeOpen);
  EXPECT_EQ(app.UseTimerTime, 1);
  EXPECT_EQ(app.UseVoiceAlarm, 1);
}

TEST_F(SettingsTest, WritesTheExactLayout) {
  struct Case {
    WindowPlacement placement;
    std::string lines34;
  };
  const Case cases[] = {
      {{0, 120, 240, 7200, 9600}, " 0 \r\n 120 , 240 , 7200 , 9600 \r\n"},
      {{0, -15, -30, 7200.5, 9600}, " 0 \r\n-15 ,-30 , 7200.5 , 9600 \r\n"},
      {{1, 120, 240, 7200, 9600}, " 1 \r\n"},
      {{2, 0, 0, 0, 0}, " 2 \r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines34);
    // An empty return means the write succeeded.
    ASSERT_EQ(WriteSettings(dir.File("talo.ini"), "/home/u/調査.ifp", "", c.placement), "");
    std::string expected = "/home/u/\x92\xb2\x8d\xb8.ifp\r\n\r\n" + c.lines34;  // CP932 bytes
    EXPECT_EQ(dir.ReadBytes("talo.ini"), expected);
  }
  // What is written reads back the same.
  ASSERT_EQ(WriteSettings(dir.File("talo.ini"), "/p.ifp", "/d", {0, 300, 450, 6000, 8000}), "");
  // The written file reads back as the same placement and data folder.
  ReadSettings(app, ui);
  EXPECT_EQ(app.Settings.WinState, 0);
  EXPECT_EQ(app.Settings.WinTop, 300);
  EXPECT_EQ(app.Settings.WinLeft, 450);
  EXPECT_EQ(app.Settings.WinHeight, 6000);
  EXPECT_EQ(app.Settings.WinWidth, 8000);
  EXPECT_EQ(app.Settings.DataFolder, "/d");
}

TEST_F(SettingsTest, ShutdownCarriesLine2OverFromTheFileOnDisk) {
  // No file: lines 1 to 3, empty line 2.
  app.Settings.PropFilePath = "/in/use.ifp";
  app.Settings.DataFolder = "/changed/by/a/dialog";  // never written back
  ui.window = {2, 0, 0, 9000, 12000};
  WriteSettingsAtShutdown(app, ui);
  EXPECT_EQ(dir.ReadBytes("talo.ini"), "/in/use.ifp\r\n\r\n 2 \r\n");

  // The options dialog wrote a data folder meanwhile; later quits keep it.
  OptionValues typed{"/other.ifp", "/data/今年"};
  ASSERT_TRUE(SaveOptionValues(app, ui, typed));
  ui.window = {0, 100, 200, 6000, 8000};
  WriteSettingsAtShutdown(app, ui);
  WriteSettingsAtShutdown(app, ui);
  ReadSettings(app, ui);
  EXPECT_EQ(app.Settings.PropFilePath, "/in/use.ifp");
  EXPECT_EQ(app.Settings.DataFolder, "/data/今年");
  EXPECT_EQ(app.Settings.WinState, 0);
  EXPECT_EQ(app.Settings.WinTop, 100);
  EXPECT_TRUE(ui.log.empty());
}

// The unreadable file is reported with its path, and the defaults are used. The shutdown write
// then leaves the file byte for byte as it was.
TEST_F(SettingsTest, AnUnreadableFileIsReportedAndKept) {
  const std::string bad = "/p.ifp\r\n/data/\x82\r\n 2 \r\n";  // a lead byte without its trail
  dir.WriteBytes("talo.ini", bad);
  ReadSettings(app, ui);
  ASSERT_EQ(ui.log.size(), 1u);
  EXPECT_EQ(ui.log[0].rfind("Message[Warning] TALO/KEMBO/SOLKシステムエラー: 設定ファイルが読み込めません\n" +
                                dir.File("talo.ini"),
                            0),
            0u)
      << ui.log[0];
  EXPECT_EQ(app.Settings.PropFilePath, dir.File("normal.ifp"));
  EXPECT_EQ(app.Settings.WinState, 2);
  WriteSettingsAtShutdown(app, ui);
  EXPECT_EQ(dir.ReadBytes("talo.ini"), bad);
}

TEST_F(SettingsTest, ShutdownReportsAPathTheFileCannotHold) {
  // This character has no CP932 form, so the shutdown write fails and one message is logged.
  app.Settings.PropFilePath = "/data/😀.ifp";
  WriteSettingsAtShutdown(app, ui);
  ASSERT_EQ(ui.log.size(), 1u);
  EXPECT_NE(ui.log[0].find("設定ファイルを書き込めません"), std::string::npos);
}

// ReadOptionValues shows the named template if it exists. Otherwise it shows the first present of
// normal.ifp, kembo.ifp and solk.ifp in the program folder, or else the name as written. With no
// ini at all it shows normal.ifp and an empty data folder.
TEST_F(SettingsTest, OptionsDialogFallsBackOnTheTemplatesOfTheProgramFolder) {
  struct Case {
    std::string line1;
    std::vector<const char*> present;
    std::string shown;  // relative to the program folder unless absolute
  };
  const Case cases[] = {
      {"<none>", {}, "normal.ifp"},
      {"/no/such.ifp", {"normal.ifp", "kembo.ifp", "solk.ifp"}, "normal.ifp"},
      {"/no/such.ifp", {"kembo.ifp", "solk.ifp"}, "kembo.ifp"},
      {"/no/such.ifp", {"solk.ifp"}, "solk.ifp"},
      {"/no/such.ifp", {}, "/no/such.ifp"},
      {"@solk.ifp", {"normal.ifp", "solk.ifp"}, "solk.ifp"},  // an existing file is shown as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line1 + " -> " + c.shown);
    TempDir home;
    App a;
    a.ProgramDir = home.Path();
    for (const char* f : c.present) home.WriteCp932(f, "TALO\n");
    // A leading '@' marks a file name to be made absolute inside this case's temporary folder.
    std::string line1 = c.line1[0] == '@' ? home.File(c.line1.substr(1)) : c.line1;
    if (c.line1 != "<none>") home.WriteCp932("talo.ini", line1 + "\n /data \n 2 \n");
    OptionValues v = ReadOptionValues(a);
    EXPECT_EQ(v.propFile, c.shown[0] == '/' ? c.shown : home.File(c.shown));
    EXPECT_EQ(v.dataFolder, c.line1 == "<none>" ? "" : "/data");
  }
}

}  // namespace
}  // namespace talo
