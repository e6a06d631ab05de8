/*
 * Tests how the menu and toolbar state follows the open file, the running system name, counts and
 * flags. The fixture holds an App and a FakeUi, and looks entries up through test::MenuNamed by
 * internal name or toolbar caption. Each case resets the App before calling SetMenusNoFile,
 * SetMenusFileOpen or UpdateMenus and checks the enabled and visible states, CommandAvailable, and
 * the change notifications to the UI. The last test checks that MainCaption carries the version
 * and the open file path.
 */
#include <gtest/gtest.h>

#include "Version.h"
#include "app/Menus.h"
#include "support/FakeUi.h"
#include "support/MenuNames.h"

namespace talo {
namespace {

struct MenusTest : ::testing::Test {
  App app;
  FakeUi ui;
  // Sets the system name, which decides the menus the other helpers produce.
  void System(const std::string& name) { app.Doc.FileProperty.SystemName = name; }
  bool On(const std::string& n) { return app.Menus.Enabled(test::MenuNamed(n)); }
  bool Shown(const std::string& n) { return app.Menus.Visible(test::MenuNamed(n)); }
};

// These are the toolbar captions; with no file open, only the first two stay enabled.
const char* const kToolbar[] = {"新規作成", "開く",   "上書き保存",      "印刷",           "レコード削除", "コピー",
                                "貼り付け", "検索", "ソート（小→大）", "ソート（大→小）", "中止"};

TEST_F(MenusTest, NoFileStateIsTheSameForEverySystemAndAfterAFileWasClosed) {
  for (const char* system : {"TALO", "KEMBO", "SOLK"}) {
    for (bool afterClose : {false, true}) {
      SCOPED_TRACE(std::string(system) + (afterClose ? " after close" : " at start"));
      app = App{};
      System(system);
      // In the after-close variant, a file-open state with records, copied data, hidden items, a
      // modification and a checked tablet entry is built first; SetMenusNoFile must clear all of
      // it.
      if (afterClose) {
        app.Doc.NEntRec = 5;
        app.CopyBuf.columns = {{"a", "b"}};
        app.Doc.NHiddenItem = 1;
        app.Modified = true;
        app.Menus[MenuId::KemboTablet].checked = true;
        SetMenusFileOpen(app, ui);
      }
      SetMenusNoFile(app, ui);
      for (const char* n : {"OverWriteSave", "NewFileSave", "CsvFileSave", "FileClose", "Edit", "KemboTablet",
                            "ItemHidden", "AllItemDisp", "RecTop", "RecLast", "RecNew", "Analysis", "WindSet",
                            "Tpc"})
        EXPECT_FALSE(On(n)) << n;
      for (const char* n : {"KemboTablet", "sepKembo", "OTWin"}) EXPECT_FALSE(Shown(n)) << n;
      for (const char* n : {"DispMode", "NewFileOpen", "OldFileOpen", "CsvFileLoad", "Quit", "Option",
                            "HelpExec", "Exp", "AbSoft", "ToolBarDisp", "StatusBarDisp"})
        EXPECT_TRUE(On(n)) << n;
      for (const char* key : kToolbar)
        EXPECT_EQ(On(key), std::string(key) == "新規作成" || std::string(key) == "開く") << key;
      EXPECT_FALSE(CommandAvailable(app, MenuId::InsRec));  // inside the disabled edit menu
      EXPECT_FALSE(CommandAvailable(app, MenuId::KemboEva));
      EXPECT_TRUE(CommandAvailable(app, MenuId::NewFileOpen));
    }
  }
}

TEST_F(MenusTest, FileOpenShowsTheAnalysisEntriesOfTheRunningSystem) {
  struct Case {
    const char* system;
    bool kemboEntries, solkEntries, itemEntries, tablet;
  };
  for (const Case& c : {Case{"TALO", true, true, true, false}, Case{"KEMBO", true, false, false, true},
                        Case{"SOLK", false, true, true, false}}) {
    SCOPED_TRACE(c.system);
    app = App{};
    System(c.system);
    // One record is enough for the Analysis entry to be enabled in the posture and fitness
    // systems.
    app.Doc.NEntRec = 1;
    SetMenusNoFile(app, ui);
    SetMenusFileOpen(app, ui);
    for (const char* n : {"NewFileSave", "CsvFileSave", "FileClose", "DispMode", "WindSet", "Edit"})
      EXPECT_TRUE(On(n)) << n;
    EXPECT_FALSE(On("OverWriteSave"));
    EXPECT_FALSE(On("印刷"));
    EXPECT_FALSE(On("中止"));
    EXPECT_EQ(Shown("KemboEva"), c.kemboEntries);
    EXPECT_EQ(Shown("KemboACJudge"), c.kemboEntries);
    EXPECT_EQ(Shown("sepSolkJ1"), c.kemboEntries && c.solkEntries);
    for (const char* n : {"sepSolkJ2", "SolkEvaDisp", "SolkEvaFuncCalc", "SolkResetEvaFunc"})
      EXPECT_EQ(Shown(n), c.solkEntries) << n;
    for (const char* n : {"sepItem", "InsItem", "DelItem"}) EXPECT_EQ(Shown(n), c.itemEntries) << n;
    // Only the general system inserts and deletes items; elsewhere the entries are greyed.
    for (const char* n : {"InsItem", "DelItem"})
      EXPECT_EQ(CommandAvailable(app, test::MenuNamed(n)), std::string(c.system) == "TALO") << n;
    EXPECT_EQ(Shown("KemboTablet"), c.tablet);
    EXPECT_EQ(Shown("sepKembo"), c.tablet);
    EXPECT_EQ(On("KemboTablet"), c.tablet);
    // The general system has no analysis; the others have it once there is a record.
    EXPECT_EQ(On("Analysis"), std::string(c.system) != "TALO");
    EXPECT_EQ(CommandAvailable(app, MenuId::KemboEva), std::string(c.system) == "KEMBO");
    EXPECT_EQ(CommandAvailable(app, MenuId::SolkEvaDisp), std::string(c.system) == "SOLK");
  }
}

TEST_F(MenusTest, AnalysisMenuNeedsARecordInThePostureAndFitnessSystems) {
  for (const char* system : {"KEMBO", "SOLK"}) {
    SCOPED_TRACE(system);
    app = App{};
    System(system);
    // Opening a file with zero records leaves Analysis disabled; UpdateMenus must then follow
    // NEntRec in both directions.
    SetMenusFileOpen(app, ui);
    EXPECT_FALSE(On("Analysis"));
    app.Doc.NEntRec = 1;
    UpdateMenus(app, ui);
    EXPECT_TRUE(On("Analysis"));
    app.Doc.NEntRec = 0;
    UpdateMenus(app, ui);
    EXPECT_FALSE(On("Analysis"));
  }
}

TEST_F(MenusTest, UpdateMenusFollowsCountsAndFlags) {
  struct Case {
    int records, copied, hidden;
    bool modified;
    bool save, recordCmds, paste, sort, showAll;
  };
  // Saving follows the modified flag. Record commands need one record, pasting needs records and
  // copied rows, sorting needs two records, and show-all needs a hidden item; for example, three
  // copied rows with no records still paste nothing.
  const Case cases[] = {
      {0, 0, 0, false, false, false, false, false, false},
      {0, 3, 0, true, true, false, false, false, false},  // a copy buffer without records pastes nothing
      {1, 0, 0, false, false, true, false, false, false},
      {1, 2, 0, false, false, true, true, false, false},
      {2, 0, 1, false, false, true, false, true, true},
      {9999, 1, 512, true, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "records " << c.records << " copied " << c.copied << " hidden "
                                      << c.hidden << " modified " << c.modified);
    app = App{};
    System("TALO");
    SetMenusFileOpen(app, ui);
    app.Doc.NEntRec = c.records;
    // The copy buffer becomes one column holding c.copied empty cells.
    app.CopyBuf.columns.assign(1, std::vector<std::string>(static_cast<std::size_t>(c.copied)));
    app.Doc.NHiddenItem = c.hidden;
    app.Modified = c.modified;
    UpdateMenus(app, ui);
    EXPECT_EQ(On("OverWriteSave"), c.save);
    EXPECT_EQ(On("上書き保存"), c.save);
    for (const char* n : {"InsRec", "DelRec", "CopyRec", "SearchTxt", "ReplaceTxt", "DataCheck", "RecTop",
                          "RecLast", "RecNew", "レコード削除", "コピー", "検索"})
      EXPECT_EQ(On(n), c.recordCmds) << n;
    EXPECT_EQ(On("PasteRec"), c.paste);
    EXPECT_EQ(On("貼り付け"), c.paste);
    for (const char* n : {"USortRec", "DSortRec", "ソート（小→大）", "ソート（大→小）"}) EXPECT_EQ(On(n), c.sort) << n;
    EXPECT_EQ(On("AllItemDisp"), c.showAll);
    EXPECT_TRUE(On("ItemHidden"));
    EXPECT_FALSE(On("中止"));
    EXPECT_FALSE(On("印刷"));
    EXPECT_TRUE(On("新規作成"));
    EXPECT_TRUE(On("開く"));
  }
}

TEST_F(MenusTest, TabletWindowEntryShowsOnlyWhileTheTabletIsCheckedInKembo) {
  struct Case {
    const char* system;
    bool checked, shown;
  };
  for (const Case& c : {Case{"KEMBO", true, true}, Case{"KEMBO", false, false}, Case{"TALO", true, false},
                        Case{"SOLK", true, false}}) {
    SCOPED_TRACE(std::string(c.system) + (c.checked ? " checked" : " unchecked"));
    app = App{};
    System(c.system);
    SetMenusNoFile(app, ui);
    app.Menus[MenuId::KemboTablet].checked = c.checked;
    // OTWin shows only for KEMBO with the tablet entry checked, and UpdateMenus must keep that
    // visibility.
    SetMenusFileOpen(app, ui);
    EXPECT_EQ(Shown("OTWin"), c.shown);
    UpdateMenus(app, ui);
    EXPECT_EQ(Shown("OTWin"), c.shown);
  }
}

TEST_F(MenusTest, EveryStateChangeTellsTheWindow) {
  int calls = 0;
  struct CountingUi : FakeUi {
    int* calls;
    void MenusChanged() override { ++*calls; }
  } counting;
  counting.calls = &calls;
  SetMenusNoFile(app, counting);
  EXPECT_EQ(calls, 1);
  UpdateMenus(app, counting);
  EXPECT_EQ(calls, 2);
  SetMenusFileOpen(app, counting);
  // SetMenusFileOpen may notify more than once, so only a lower bound is checked.
  EXPECT_GE(calls, 3);
}

TEST_F(MenusTest, CaptionCarriesVersionAndTheOpenFile) {
  const std::string version = std::to_string(VersionMajor) + "." + std::to_string(VersionMinor) + "." +
                              std::to_string(VersionRevision);
  System("KEMBO");
  EXPECT_EQ(MainCaption(app), "KEMBO ver." + version);
  // A path of only blanks counts as no file; otherwise the path follows the version after two
  // blanks and a dash.
  app.DataFilePath = "   ";
  EXPECT_EQ(MainCaption(app), "KEMBO ver." + version);
  app.DataFilePath = "/home/u/調査.crd";
  EXPECT_EQ(MainCaption(app), "KEMBO ver." + version + "  - /home/u/調査.crd");
}

}  // namespace
}  // namespace talo
