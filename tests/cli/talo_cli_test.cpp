#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "data/DataFile.h"
#include "platform/Text.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

namespace talo {
namespace {

constexpr const char* kTemplate =
    "TALO\nNORMAL\n\n\n\n\n\n3\n"
    "1,\"氏名\",\"\",1,\"\",\"\",800,3,\"\",\"\",\"\"\n"
    "2,\"性別\",\"\",3,\"9\",\"\",600,2,\"男\",\"女\"\n"
    "3,\"身長\",\"cm\",2,\"-\",\"\",800,3,\"\",\"\",\"\"\n";

struct CliRun {
  int code;
  std::string out, err;
};

struct CliFixture {
  TempDir dir;
  CliFixture() { dir.WriteCp932("normal.ifp", kTemplate); }

  CliRun Cli(const std::string& args) {
    std::string cmd = std::string(TALO_PROGRAM_DIR) + "/talo-cli --home " + dir.Path() + " " + args + " >" +
                      dir.File("out.txt") + " 2>" + dir.File("err.txt");
    int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.ReadBytes("out.txt"), dir.ReadBytes("err.txt")};
  }

  // A data file with the given records (items 1..3), range 0 to 250 on 身長.
  void MakeFile(const std::string& name, const std::vector<std::vector<std::string>>& records) {
    FakeUi ui;
    App app;
    app.ProgramDir = dir.Path();
    app.DataFilePath = dir.File("無題.crd");
    ReadDataFile(app, ui);
    ASSERT_TRUE(app.LoadOk);
    app.Doc.NEntRec = static_cast<int>(records.size());
    app.Doc.Cells.SetRows(app.Doc.NEntRec + 2);
    for (int r = 1; r <= app.Doc.NEntRec; ++r)
      for (std::size_t i = 0; i < records[static_cast<std::size_t>(r) - 1].size(); ++i)
        app.Doc.Cells.SetText(r, static_cast<int>(i) + 1, records[static_cast<std::size_t>(r) - 1][i]);
    app.DataFilePath = dir.File(name);
    ASSERT_TRUE(WriteDataFile(app, ui));
  }
};

TEST(TaloCli, CheckPrintsTheDataCheckTextAndItsVerdict) {
  CliFixture f;
  std::vector<std::vector<std::string>> records(12, {"山田", "1", "170"});
  records[11] = {"", "3", "1.2.3"};
  records[4] = {"佐藤", "x", "-"};
  f.MakeFile("a.crd", records);
  CliRun r = f.Cli("check " + f.dir.File("a.crd"));
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_EQ(r.out,
            "第5レコード / 2)性別: 不適切文字 [X]\r\n"
            "第12レコード / 2)性別: 指定外コード [3]\r\n"
            "第12レコード / 3)身長: 連続数書式エラー [1.2.3]\r\n"
            "\r\n\r\n<< 3個のエラーが見つかりました >>\r\n");

  f.MakeFile("clean.crd", {{"山田", "2", "-"}});
  r = f.Cli("check " + f.dir.File("clean.crd"));
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "データエラーは見つかりませんでした.\r\n");
  r = f.Cli("check --cp932 " + f.dir.File("clean.crd"));
  EXPECT_EQ(r.out, *EncodeCp932("データエラーは見つかりませんでした.\r\n"));
}

TEST(TaloCli, CheckReadsCsvWithTheTemplateItems) {
  CliFixture f;
  f.dir.WriteBytes("a.csv", *EncodeCp932("No.,名前,性別,身長\r\n1,\"a,b\",2,170\r\n2,c,5,abc\r\n"));
  CliRun r = f.Cli("check " + f.dir.File("a.csv"));
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_EQ(r.out,
            "第2レコード / 2)性別: 指定外コード [5]\r\n"
            "第2レコード / 3)身長: 不適切文字 [ABC]\r\n"
            "\r\n\r\n<< 2個のエラーが見つかりました >>\r\n");
}

TEST(TaloCli, DataFilesAreReadWithTheTemplateOfTheirSystem) {
  CliFixture f;
  f.dir.CopyFromProgramDir("kembo.ifp");
  f.dir.CopyFromProgramDir("KemboACTbl1.csv");
  FakeUi ui;
  App app;
  app.ProgramDir = f.dir.Path();
  app.Settings.PropFilePath = f.dir.File("kembo.ifp");
  app.DataFilePath = f.dir.File("無題.crd");
  ReadDataFile(app, ui);
  ASSERT_TRUE(app.LoadOk);
  app.Doc.NEntRec = 1;
  app.Doc.Cells.SetText(1, 2, "5");  // no back posture 5
  app.DataFilePath = f.dir.File("k.crd");
  ASSERT_TRUE(WriteDataFile(app, ui));

  CliRun r = f.Cli("check " + f.dir.File("k.crd"));
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_EQ(r.out.rfind("第1レコード / 2)", 0), 0u) << r.out;
  // Naming the general template refuses the posture file.
  r = f.Cli("check --ifp " + f.dir.File("normal.ifp") + " " + f.dir.File("k.crd"));
  EXPECT_EQ(r.code, 2);
}

TEST(TaloCli, UnreadableFilesAndWrongArgumentsExitWithTwo) {
  CliFixture f;
  f.dir.WriteBytes("bad.crd", "not a zip");
  for (const std::string& args : {"check " + f.dir.File("bad.crd"), "check " + f.dir.File("none.crd"),
                                   "info " + f.dir.File("bad.crd"), std::string("check"),
                                   std::string("frobnicate x")}) {
    CliRun r = f.Cli(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_TRUE(r.out.empty()) << args;
    EXPECT_FALSE(r.err.empty()) << args;
  }
  EXPECT_NE(f.Cli("check " + f.dir.File("bad.crd")).err.find("指定されたファイルは読み込めません"), std::string::npos);
}

TEST(TaloCli, InfoListsPropertiesCountsAndItems) {
  CliFixture f;
  f.MakeFile("a.crd", {{"山田", "1", "170"}, {"佐藤", "2", "160"}});
  CliRun r = f.Cli("info " + f.dir.File("a.crd"));
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("システム: TALO\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("項目数: 3\nレコード数: 2\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("2\t性別\tSA規定\t9\t\t600\tFalse\t2\t1=男 2=女\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("3\t身長\t連続量\t-\t\t800\tFalse\t3\t\n"), std::string::npos) << r.out;
}

TEST(TaloCli, ConvertRoundTripsAwkwardCells) {
  CliFixture f;
  const std::vector<std::vector<std::string>> records = {
      {"a,b", "1", "1.5"}, {"say \"hi\"", "", ""}, {"two\r\nlines", "2", ""}, {" lead", "", "-"}, {"lf\nonly", "", ""}};
  f.MakeFile("a.crd", records);
  CliRun r = f.Cli("convert " + f.dir.File("a.crd") + " " + f.dir.File("a.csv"));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(f.dir.ReadBytes("a.csv"),
            *EncodeCp932("No.,氏名,性別,身長\r\n1,\"a,b\",1,1.5\r\n2,\"say \"\"hi\"\"\",,\r\n"
                         "3,\"two\r\nlines\",2,\r\n4,\" lead\",,-\r\n5,\"lf\nonly\",,\r\n"));
  r = f.Cli("convert " + f.dir.File("a.csv") + " " + f.dir.File("b.crd"));
  ASSERT_EQ(r.code, 0) << r.err;

  FakeUi ui;
  App back;
  back.ProgramDir = f.dir.Path();
  back.DataFilePath = f.dir.File("b.crd");
  ReadDataFile(back, ui);
  ASSERT_TRUE(back.LoadOk);
  ASSERT_EQ(back.Doc.NEntRec, 5);
  for (int row = 1; row <= 5; ++row)
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(back.Doc.Cells.Text(row, i), records[static_cast<std::size_t>(row) - 1][static_cast<std::size_t>(i) - 1]);
  EXPECT_EQ(back.Doc.ItemTable[1].Name, "氏名");

  // Converting again keeps the previous output as .bak.
  r = f.Cli("convert " + f.dir.File("b.crd") + " " + f.dir.File("a.csv"));
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(f.dir.Exists("a.bak"));
  EXPECT_EQ(f.Cli("convert " + f.dir.File("a.crd") + " " + f.dir.File("a.xls")).code, 2);
}

}  // namespace
}  // namespace talo
