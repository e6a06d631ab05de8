/*
 * Tests LoadPropertyFile, which reads the template named in the settings: seven header lines, an
 * item count, then item records. A successful load resets the document and editing state and sets
 * the limits of the named system. A missing template is replaced by the first shipped template
 * found in the program folder. Errors are logged through FakeUi, a damaged template leaves the
 * previous items in place, and too large an item count ends the program.
 */
#include <gtest/gtest.h>

#include "data/PropertyFile.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

namespace talo {
namespace {

// The prefix that starts every error message of the loader.
constexpr const char* kError = "Message[Warning] TALO/KEMBO/SOLKシステムエラー: ";

// Seven header lines, the item count and the item records.
std::string Template(const std::string& system, const std::string& type, const std::string& items,
                     int count) {
  // The lines are: system name, file type, a user name and a first comment padded with blanks, two
  // empty comments, a fourth comment, the count, then the records.
  return system + "\n" + type + "\n 調査者 \n コメント1 \n\n\nコメント4\n" + std::to_string(count) + "\n" + items;
}

struct PropertyFileTest : ::testing::Test {
  TempDir dir;
  App app;
  FakeUi ui;
  // Points ProgramDir at the temporary folder, where fallback templates and system tables are then
  // looked up.
  PropertyFileTest() { app.ProgramDir = dir.Path(); }
  void Load(const std::string& name) {
    app.Settings.PropFilePath = dir.File(name);
    LoadPropertyFile(app, ui);
  }
  // Index 0 is the record-number column, so i is the item number.
  const ItemDef& Item(int i) const { return app.Doc.ItemTable[static_cast<std::size_t>(i)]; }
};

TEST_F(PropertyFileTest, ReadsPropertiesAndEveryKindOfItem) {
  dir.WriteCp932("t.ifp", Template(" ", "normal",
                                   "1, \" ID \" , \"番号\" ,1,\"\",\"\",800,3,\"a\",\"b\",\"c\"\n"
                                   "2,\"性別\",\"1:男 2:女\",3,\"9\",\"\",700,2,\" 男性 \",\"女性\"\n"
                                   "3,\"年齢\",\"\",2,\"999\",\"\",700,2,\"x\",\"y\"\n"
                                   "4,\"職種\",\"コード, 名前\",4,\" 99 \",\"88\",1200,2,\"10\",\"事務, 営業\",\"20\",\"技術\"\n"
                                   "5,\"既往\",\"\",5,\"\",\"\",900,\n3,\"高血圧\",\"糖尿病\",\n\"なし\"\n",
                                   5));
  // State left from an earlier file and edit; the load must clear each of these.
  app.Doc.ItemTable[7].Name = "前のテンプレートの項目";
  app.Doc.ItemTable[2].Hidden = true;
  app.Doc.NEntRec = 12;
  app.CopyBuf.columns = {{"1", "2", "3", "4"}};
  app.SearchText = "検索";
  app.ReplaceFrom = "置換";
  app.ReplaceTo = "後";
  Load("t.ifp");

  EXPECT_TRUE(ui.log.empty()) << ui.log.front();
  EXPECT_EQ(app.Doc.FileProperty.SystemName, "TALO");
  EXPECT_EQ(app.Doc.FileProperty.FileType, "NORMAL");
  EXPECT_EQ(app.Doc.FileProperty.UserName, "調査者");
  EXPECT_EQ(app.Doc.FileProperty.FileComment[0], "コメント1");
  EXPECT_EQ(app.Doc.FileProperty.FileComment[1], "");
  EXPECT_EQ(app.Doc.FileProperty.FileComment[3], "コメント4");
  EXPECT_EQ(app.Doc.NEntItem, 5);
  EXPECT_EQ(app.Doc.NEntRec, 0);
  EXPECT_EQ(app.View.Row(), 1);
  EXPECT_EQ(app.CopyBuf.NCopyRec(), 0);
  EXPECT_EQ(app.SearchText, "");
  EXPECT_EQ(app.ReplaceFrom, "");
  EXPECT_EQ(app.ReplaceTo, "");
  EXPECT_EQ(app.NMaxItem, 512);
  EXPECT_EQ(app.NMaxCode, 50);

  EXPECT_EQ(Item(0).Name, "No.");
  EXPECT_EQ(Item(0).Type, ItemType::Continuous);
  EXPECT_EQ(Item(0).Width, 500);
  EXPECT_EQ(Item(1).Name, "ID");
  EXPECT_EQ(Item(1).Comment, "番号");
  EXPECT_EQ(Item(2).Type, ItemType::SaFixed);
  EXPECT_EQ(Item(2).Missing, "9");
  EXPECT_EQ(Item(2).Width, 700);
  EXPECT_FALSE(Item(2).Hidden);
  ASSERT_EQ(Item(2).NCode, 2);
  EXPECT_EQ(Item(2).Code(1).CodeLabel, "男性");
  // Fixed single-answer codes keep only a label, and the label is trimmed.
  EXPECT_EQ(Item(2).Code(1).CodeValue, "");
  // Quoted fields may hold commas.
  EXPECT_EQ(Item(4).Comment, "コード, 名前");
  EXPECT_EQ(Item(4).Missing, "99");
  EXPECT_EQ(Item(4).NotAppl, "88");
  ASSERT_EQ(Item(4).NCode, 2);
  EXPECT_EQ(Item(4).Code(1).CodeValue, "10");
  EXPECT_EQ(Item(4).Code(1).CodeLabel, "事務, 営業");
  EXPECT_EQ(Item(4).Code(2).CodeValue, "20");
  // Fields may run over line ends.
  ASSERT_EQ(Item(5).NCode, 3);
  EXPECT_EQ(Item(5).Code(3).CodeLabel, "なし");
  // Range types: three entries, no range values, whatever the file had.
  for (int i : {1, 3}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Item(i).NCode, 3);
    EXPECT_EQ(Item(i).MinValue(), "");
    EXPECT_EQ(Item(i).MaxValue(), "");
    EXPECT_EQ(Item(i).ClassWidth(), "");
  }
  // Items past the template are blank text items, with the three range
  // entries of their type like every text item.
  for (int i : {7, 512}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Item(i).Name, "");
    EXPECT_EQ(Item(i).Type, ItemType::Text);
    EXPECT_EQ(Item(i).NCode, 3);
  }

  EXPECT_EQ(ui.caption.rfind("TALO ver.", 0), 0u);
  EXPECT_FALSE(app.Menus.Enabled(MenuId::Edit));  // no-file menu state
}

TEST_F(PropertyFileTest, SystemNameIsTakenAsWrittenFileTypeIsUpperCased) {
  struct Case {
    const char* line1;
    const char* line2;
    const char* system;
    const char* type;
  };
  // An empty system name reads as TALO, while other names are kept as written. The file type is
  // trimmed and upper-cased, and an unknown or empty type becomes NORMAL.
  for (const Case& c : {Case{"", "NORMAL", "TALO", "NORMAL"}, Case{"kembo", "kembo", "kembo", "KEMBO"},
                        Case{"TALO", " Solk ", "TALO", "SOLK"}, Case{"OTHER", "csv", "OTHER", "NORMAL"},
                        Case{"TALO", "", "TALO", "NORMAL"}}) {
    SCOPED_TRACE(std::string(c.line1) + "/" + c.line2);
    dir.WriteCp932("t.ifp", Template(c.line1, c.line2, "1,\"A\",\"\",1,\"\",\"\",800,0\n", 1));
    Load("t.ifp");
    EXPECT_EQ(app.Doc.FileProperty.SystemName, c.system);
    EXPECT_EQ(app.Doc.FileProperty.FileType, c.type);
    EXPECT_EQ(app.NMaxItem, 512);  // a lower-case "kembo" is the general system
  }
  EXPECT_TRUE(ui.log.empty());
}

TEST_F(PropertyFileTest, SystemLimitsAndTables) {
  // KEMBO and SOLK need these table files in the program folder to load.
  dir.CopyFromProgramDir("KemboACTbl1.csv");
  dir.CopyFromProgramDir("SolkCmtLst.csv");
  std::string items;
  for (int i = 1; i <= 10; ++i) items += std::to_string(i) + ",\"項目" + std::to_string(i) + "\",\"\",1,\"\",\"\",800,0\n";
  struct Case {
    const char* system;
    int maxItem, maxCode;
  };
  // KEMBO allows 8 items and 20 codes, SOLK 48 and 50, TALO 512 and 50; the row limits are the
  // same for all three.
  for (const Case& c : {Case{"KEMBO", 8, 20}, Case{"SOLK", 48, 50}, Case{"TALO", 512, 50}}) {
    SCOPED_TRACE(c.system);
    dir.WriteCp932("t.ifp", Template(c.system, "", items, 10));
    Load("t.ifp");
    EXPECT_EQ(app.Doc.FileProperty.SystemName, c.system);
    EXPECT_EQ(app.Doc.NEntItem, 10);  // a template longer than the system's limit still loads
    EXPECT_EQ(app.NMaxItem, c.maxItem);
    EXPECT_EQ(app.NMaxCode, c.maxCode);
    EXPECT_EQ(app.NMaxRec, 9999);
    EXPECT_EQ(app.NMinRow, 50);
  }
  EXPECT_TRUE(ui.log.empty()) << ui.log.front();
}

// Without its table file, a KEMBO or SOLK template loads no system: one warning, an empty system
// name and an empty caption.
TEST_F(PropertyFileTest, AMissingSystemTableLeavesNoSystem) {
  for (const char* system : {"KEMBO", "SOLK"}) {
    SCOPED_TRACE(system);
    ui.log.clear();
    ui.caption.clear();
    dir.WriteCp932("t.ifp", Template(system, "", "1,\"A\",\"\",1,\"\",\"\",800,0\n", 1));
    Load("t.ifp");
    EXPECT_EQ(app.Doc.FileProperty.SystemName, "");
    EXPECT_EQ(ui.log.size(), 1u);
    EXPECT_EQ(ui.caption, "");
  }
}

TEST_F(PropertyFileTest, FallsBackOnTheTemplatesOfTheProgramFolderInOrder) {
  struct Case {
    std::vector<const char*> present;
    const char* used;  // nullptr: none
  };
  // The named template is missing, so normal, kembo and solk are tried in that order. The first
  // one present is used, and its path is written back into the settings.
  const Case cases[] = {
      {{"normal.ifp", "kembo.ifp", "solk.ifp"}, "normal.ifp"},
      {{"kembo.ifp", "solk.ifp"}, "kembo.ifp"},
      {{"solk.ifp"}, "solk.ifp"},
      {{}, nullptr},
  };
  for (const Case& c : cases) {
    TempDir home;
    App a;
    FakeUi u;
    a.ProgramDir = home.Path();
    home.CopyFromProgramDir("KemboACTbl1.csv");
    home.CopyFromProgramDir("SolkCmtLst.csv");
    for (const char* f : c.present) home.CopyFromProgramDir(f);
    a.Settings.PropFilePath = home.File("named-but-missing.ifp");
    LoadPropertyFile(a, u);
    if (c.used) {
      SCOPED_TRACE(c.used);
      EXPECT_EQ(a.Settings.PropFilePath, home.File(c.used));
      EXPECT_TRUE(u.log.empty()) << u.log.front();
      EXPECT_FALSE(a.Doc.FileProperty.SystemName.empty());
    } else {
      EXPECT_EQ(u.log, std::vector<std::string>{std::string(kError) + "ファイルプロパティファイルが存在しません"});
      EXPECT_EQ(a.Doc.FileProperty.SystemName, "");
      EXPECT_FALSE(u.endedProgram);
    }
  }
}

TEST_F(PropertyFileTest, TheShippedTemplatesStartTheirSystems) {
  for (const char* f : {"normal.ifp", "kembo.ifp", "solk.ifp", "KemboACTbl1.csv", "SolkCmtLst.csv"})
    dir.CopyFromProgramDir(f);
  struct Case {
    const char* file;
    const char* system;
    int items;
  };
  // The shipped templates hold 6, 8 and 48 items.
  for (const Case& c : {Case{"normal.ifp", "TALO", 6}, Case{"kembo.ifp", "KEMBO", 8}, Case{"solk.ifp", "SOLK", 48}}) {
    SCOPED_TRACE(c.file);
    Load(c.file);
    EXPECT_EQ(app.Doc.FileProperty.SystemName, c.system);
    EXPECT_EQ(app.Doc.NEntItem, c.items);
  }
  EXPECT_TRUE(ui.log.empty()) << ui.log.front();
  Load("normal.ifp");
  EXPECT_EQ(Item(2).Name, "性別");
  EXPECT_EQ(Item(2).Type, ItemType::SaFixed);
  EXPECT_EQ(Item(3).Type, ItemType::Continuous);
  EXPECT_EQ(Item(4).Type, ItemType::Date);
  EXPECT_EQ(Item(5).Type, ItemType::MaNumeric);
  EXPECT_EQ(Item(6).Type, ItemType::SaFree);
}

TEST_F(PropertyFileTest, MoreThan512ItemsEndsTheProgram) {
  std::string items;
  for (int i = 1; i <= 512; ++i) items += std::to_string(i) + ",\"\",\"\",2,\"\",\"\",800,0\n";
  dir.WriteCp932("max.ifp", Template("TALO", "", items, 512));
  Load("max.ifp");
  EXPECT_TRUE(ui.log.empty());
  EXPECT_EQ(app.Doc.NEntItem, 512);

  // Any count above 512 ends the program, including one too large for an int, and the message
  // quotes the count as written.
  for (const char* count : {"513", "600", "99999999999999999999"}) {
    SCOPED_TRACE(count);
    ui = FakeUi{};
    // Only a header and a count with no records, so the count check fails before any item is read.
    dir.WriteCp932("big.ifp", "TALO\n\n\n\n\n\n\n" + std::string(count) + "\n");
    Load("big.ifp");
    EXPECT_EQ(ui.log, std::vector<std::string>{std::string(kError) + "ファイルプロパティファイルの項目数が" + count +
                                               "と512を越えています"});
    EXPECT_TRUE(ui.endedProgram);
    EXPECT_EQ(app.Doc.FileProperty.SystemName, "");
  }
}

TEST_F(PropertyFileTest, DamagedTemplatesAreReportedAndChangeNoItem) {
  const std::string good = "1,\"良い項目\",\"\",3,\"\",\"\",800,2,\"a\",\"b\"\n";
  std::string codes51;
  for (int k = 1; k <= 51; ++k) codes51 += ",\"c" + std::to_string(k) + "\"";
  struct Case {
    const char* what;
    std::string text;
    std::string detail;  // a part of the message's last line
  };
  const Case cases[] = {
      {"three lines", "TALO\nNORMAL\nuser\n", "7行目までの見出し行が足りません"},
      {"empty file", "", "7行目までの見出し行が足りません"},
      {"no count", "TALO\n\n\n\n\n\n\n", "8行目: 項目数が数値ではありません"},
      {"count not a number", "TALO\n\n\n\n\n\n\n一\n" + good, "8行目: 項目数が数値ではありません"},
      {"negative count", "TALO\n\n\n\n\n\n\n-3\n", "項目数が負です"},
      {"fewer records", Template("TALO", "", good, 3), "第2項目の定義が足りません"},
      {"record cut short", Template("TALO", "", "1,\"A\",\"\",1\n", 1), "第1項目の定義が足りません"},
      {"type 9", Template("TALO", "", "1,\"A\",\"\",9,\"\",\"\",800,0\n", 1), "第1項目の型が不正です"},
      {"absurd width", Template("TALO", "", "1,\"A\",\"\",1,\"\",\"\",99999,0\n", 1), "第1項目の幅が不正です"},
      {"negative width", Template("TALO", "", "1,\"A\",\"\",1,\"\",\"\",-5,0\n", 1), "第1項目の幅が不正です"},
      {"negative code count", Template("TALO", "", "1,\"A\",\"\",3,\"\",\"\",800,-1\n", 1), "第1項目のコード数が不正です"},
      {"51 codes", Template("TALO", "", "1,\"A\",\"\",3,\"\",\"\",800,51" + codes51 + "\n", 1),
       "第1項目のコード数が50を越えています"},
      {"codes cut short", Template("TALO", "", "1,\"A\",\"\",4,\"\",\"\",800,2,\"1\",\"one\",\"2\"\n", 1),
       "第1項目のコードが足りません"},
  };
  // Each case first loads a good template so item 1 is known, then a damaged one. The single
  // warning names the file and the fault, the system is cleared, the program keeps running and
  // item 1 keeps its old name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.WriteCp932("good.ifp", Template("TALO", "", good, 1));
    Load("good.ifp");
    ASSERT_EQ(Item(1).Name, "良い項目");
    ui = FakeUi{};
    dir.WriteCp932("bad.ifp", c.text);
    Load("bad.ifp");
    ASSERT_EQ(ui.log.size(), 1u);
    EXPECT_EQ(ui.log[0].rfind(std::string(kError) + "ファイルプロパティファイルが読み込めません\n" + dir.File("bad.ifp"), 0), 0u)
        << ui.log[0];
    EXPECT_NE(ui.log[0].find(c.detail), std::string::npos) << ui.log[0];
    EXPECT_EQ(app.Doc.FileProperty.SystemName, "");
    EXPECT_FALSE(ui.endedProgram);
    EXPECT_EQ(Item(1).Name, "良い項目");
  }

  // Bytes that are not CP932.
  ui = FakeUi{};
  // Bytes that fail CP932 decoding give the same read error; its detail is not checked.
  dir.WriteBytes("bin.ifp", "TALO\r\n\x81\x20\xff\xfe\r\n");
  Load("bin.ifp");
  ASSERT_EQ(ui.log.size(), 1u);
  EXPECT_EQ(ui.log[0].rfind(std::string(kError) + "ファイルプロパティファイルが読み込めません", 0), 0u);
  EXPECT_EQ(app.Doc.FileProperty.SystemName, "");
}

}  // namespace
}  // namespace talo
