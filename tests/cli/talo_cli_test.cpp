/*
 * Runs talo-cli as a separate process against a temporary program folder and checks the check,
 * info and convert commands, plus help and argument errors. The checks cover exit codes, the
 * output text and the files written. The folder holds a three-item general template. CliFixture
 * writes that template and runs commands through the shell, capturing both streams into files.
 * MakeFile builds data files inside the test with ReadDataFile and WriteDataFile, so each test
 * starts from known records. Across the tests, code 0 means success, 1 that check found data
 * errors, and 2 that a file or the arguments could not be used.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "data/DataFile.h"
#include "platform/Text.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

namespace talo {
namespace {

// Template text written as CP932 by the fixture. Its three item lines name 氏名, 性別 and 身長, and 性別
// lists 男 and 女. The info and check outputs below rely on these names.
constexpr const char* kTemplate =
    "TALO\nNORMAL\n\n\n\n\n\n3\n"
    "1,\"氏名\",\"\",1,\"\",\"\",800,3,\"\",\"\",\"\"\n"
    "2,\"性別\",\"\",3,\"9\",\"\",600,2,\"男\",\"女\"\n"
    "3,\"身長\",\"cm\",2,\"-\",\"\",800,3,\"\",\"\",\"\"\n";

// Exit status of one run, with the standard output and standard error it produced.
struct CliRun {
  int code;
  std::string out, err;
};

struct CliFixture {
  TempDir dir;
  CliFixture() { dir.WriteCp932("normal.ifp", kTemplate); }

  // Same shell run as in the other CLI tests. Both streams go to out.txt and err.txt, and an
  // abnormal exit gives -1.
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
    // The document is first read under a placeholder path and written under name only after its
    // cells are filled, so the new file carries the template's items.
    ReadDataFile(app, ui);
    ASSERT_TRUE(app.LoadOk);
    // Records go into rows 1..NEntRec and item i+1 takes records[r-1][i]. A record shorter than
    // three cells leaves its later cells as they were.
    app.Doc.NEntRec = static_cast<int>(records.size());
    app.Doc.Cells.SetRows(app.Doc.NEntRec + 2);
    for (int r = 1; r <= app.Doc.NEntRec; ++r)
      for (std::size_t i = 0; i < records[static_cast<std::size_t>(r) - 1].size(); ++i)
        app.Doc.Cells.SetText(r, static_cast<int>(i) + 1, records[static_cast<std::size_t>(r) - 1][i]);
    app.DataFilePath = dir.File(name);
    // An ASSERT failing inside this helper returns only from MakeFile. The calling test goes on,
    // so its later checks fail too.
    ASSERT_TRUE(WriteDataFile(app, ui));
  }
};

TEST(TaloCli, CheckPrintsTheDataCheckTextAndItsVerdict) {
  CliFixture f;
  // Twelve valid records, then two changed. Record 5 has "x" for 性別, reported in upper case as
  // [X], while "-" for 身長 passes. Record 12 has an empty name, which passes, code 3, which is not
  // a listed code, and 1.2.3, which is a format error.
  std::vector<std::vector<std::string>> records(12, {"山田", "1", "170"});
  records[11] = {"", "3", "1.2.3"};
  records[4] = {"佐藤", "x", "-"};
  f.MakeFile("a.crd", records);
  CliRun r = f.Cli("check " + f.dir.File("a.crd"));
  // Code 1 because errors were found.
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
  // --cp932 gives the same text encoded as CP932. Without it the output equals the literal as
  // written in the source.
  r = f.Cli("check --cp932 " + f.dir.File("clean.crd"));
  EXPECT_EQ(r.out, *EncodeCp932("データエラーは見つかりませんでした.\r\n"));
}

TEST(TaloCli, CheckReadsCsvWithTheTemplateItems) {
  CliFixture f;
  // The header says 名前, not 氏名, yet the errors use the template's names, so columns are matched to
  // items by position. The quoted "a,b" stays one cell, and abc is reported in upper case.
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
  // The KEMBO template is named through Settings.PropFilePath, so the data file written below
  // belongs to that system.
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
  // The first error must be on record 1, item 2, the cell set above.
  EXPECT_EQ(r.out.rfind("第1レコード / 2)", 0), 0u) << r.out;
  // Naming the general template refuses the posture file.
  r = f.Cli("check --ifp " + f.dir.File("normal.ifp") + " " + f.dir.File("k.crd"));
  // The general template does not match the posture file's system, so the run exits with 2.
  EXPECT_EQ(r.code, 2);
}

TEST(TaloCli, UnreadableFilesAndWrongArgumentsExitWithTwo) {
  CliFixture f;
  f.dir.WriteBytes("bad.crd", "not a zip");
  // A damaged file, a missing file, info on the damaged file, check without a file and an unknown
  // command each exit with 2. Each prints nothing on standard output and something on standard
  // error.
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
  // Each item is one tab-separated line, and the codes of 性別 appear as 1=男 2=女.
  EXPECT_NE(r.out.find("2\t性別\tSA規定\t9\t\t600\tFalse\t2\t1=男 2=女\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("3\t身長\t連続量\t-\t\t800\tFalse\t3\t\n"), std::string::npos) << r.out;
}

TEST(TaloCli, ConvertRoundTripsAwkwardCells) {
  CliFixture f;
  // The cells test CSV quoting: a comma, embedded quotes, CRLF, a leading space and a bare LF. The
  // expected CSV quotes each one, doubles the quotes, leaves empty cells empty and numbers the
  // rows in the first column.
  const std::vector<std::vector<std::string>> records = {
      {"a,b", "1", "1.5"}, {"say \"hi\"", "", ""}, {"two\r\nlines", "2", ""}, {" lead", "", "-"}, {"lf\nonly", "", ""}};
  f.MakeFile("a.crd", records);
  CliRun r = f.Cli("convert " + f.dir.File("a.crd") + " " + f.dir.File("a.csv"));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(f.dir.ReadBytes("a.csv"),
            *EncodeCp932("No.,氏名,性別,身長\r\n1,\"a,b\",1,1.5\r\n2,\"say \"\"hi\"\"\",,\r\n"
                         "3,\"two\r\nlines\",2,\r\n4,\" lead\",,-\r\n5,\"lf\nonly\",,\r\n"));
  // Converts the CSV back to a data file and reads it in-process. Every cell must come back
  // unchanged.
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
  EXPECT_TRUE(f.dir.Exists("a.csv.bak"));
  // An .xls output name is refused with 2.
  EXPECT_EQ(f.Cli("convert " + f.dir.File("a.crd") + " " + f.dir.File("a.xls")).code, 2);
}

// Starts talo-cli without waiting; its output goes nowhere.
pid_t Spawn(const std::string& home, const std::vector<std::string>& args) {
  std::string exe = std::string(TALO_PROGRAM_DIR) + "/talo-cli";
  std::vector<std::string> all = {exe, "--home", home};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers come from the strings in all, which is not changed afterwards, so they stay valid
  // for the spawn. posix_spawn needs the null at the end.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptors 1 and 2 of the child are opened on /dev/null. The child inherits the current
  // environment.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Many conversions at once over one program folder: each output holds its
// own input's item names and cells, and no work file is left behind.
TEST(TaloCli, ConversionsSideBySideKeepTheirOwnData) {
  CliFixture f;
  // 8 inputs of 300 records each, converted side by side in each of 20 rounds.
  constexpr int kFiles = 8, kRounds = 20, kRecords = 300;
  std::vector<std::string> csvWanted(kFiles);
  for (int k = 0; k < kFiles; ++k) {
    std::vector<std::vector<std::string>> records;
    for (int r = 1; r <= kRecords; ++r) {
      std::string cell = std::to_string(k) + "-" + std::to_string(r);
      // Every cell identifies its file. For k=3, r=7 the name is 人3-7, 性別 alternates with k, and
      // 身長 is 100+k, so output mixed from two inputs shows up.
      records.push_back({"人" + cell, k % 2 ? "1" : "2", std::to_string(100 + k)});
    }
    f.MakeFile("in" + std::to_string(k) + ".crd", records);
    // The CSV each input gives when converted alone.
    CliRun alone = f.Cli("convert " + f.dir.File("in" + std::to_string(k) + ".crd") + " " + f.dir.File("alone.csv"));
    ASSERT_EQ(alone.code, 0) << alone.err;
    csvWanted[static_cast<std::size_t>(k)] = f.dir.ReadBytes("alone.csv");
  }
  std::filesystem::remove(f.dir.File("alone.csv"));
  std::filesystem::remove(f.dir.File("alone.csv.bak"));
  // Each round starts all eight conversions, then waits for every one of them before comparing.
  for (int round = 0; round < kRounds; ++round) {
    std::vector<pid_t> pids;
    for (int k = 0; k < kFiles; ++k) {
      // Even inputs become CSV files, odd ones data files.
      std::string out = f.dir.File("out" + std::to_string(k) + (k % 2 ? ".crd" : ".csv"));
      pids.push_back(Spawn(f.dir.Path(), {"convert", f.dir.File("in" + std::to_string(k) + ".crd"), out}));
    }
    for (pid_t pid : pids) {
      int status = 0;
      // The returned pid must be the child's own, or the status is meaningless.
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    for (int k = 0; k < kFiles; ++k) {
      const std::string name = "out" + std::to_string(k);
      if (k % 2 == 0) {
        // A CSV output must match its alone-made reference byte for byte.
        EXPECT_EQ(f.dir.ReadBytes(name + ".csv"), csvWanted[static_cast<std::size_t>(k)]) << name << " round " << round;
        continue;
      }
      FakeUi ui;
      App back;
      back.ProgramDir = f.dir.Path();
      back.DataFilePath = f.dir.File(name + ".crd");
      ReadDataFile(back, ui);
      ASSERT_TRUE(back.LoadOk) << name << " round " << round;
      ASSERT_EQ(back.Doc.NEntRec, kRecords) << name;
      // Names are checked every 37th record (1, 38, …, 297), and 身長 only on the last record.
      for (int r = 1; r <= kRecords; r += 37)
        EXPECT_EQ(back.Doc.Cells.Text(r, 1), "人" + std::to_string(k) + "-" + std::to_string(r)) << name << " round " << round;
      EXPECT_EQ(back.Doc.Cells.Text(kRecords, 3), std::to_string(100 + k)) << name;
    }
  }
  // Only the inputs, the outputs with their backups and the fixture's files remain.
  for (const auto& entry : std::filesystem::directory_iterator(f.dir.Path())) {
    std::string name = entry.path().filename().string();
    bool expected = name == "normal.ifp" || name == "out.txt" || name == "err.txt" || name.starts_with("in") ||
                    ((name.starts_with("out")) && (name.ends_with(".crd") || name.ends_with(".csv") ||
                                                   name.ends_with(".bak")));
    EXPECT_TRUE(expected) << "left behind: " << name;
  }
}

TEST(TaloCli, ConvertEncodingsAndTheTemplateOfTaloIni) {
  CliFixture f;
  // A UTF-8 CSV holding a character CP932 cannot hold: the CP932 output
  // (the default) refuses it by cell, UTF-8 keeps it.
  const std::string csv = "No.,氏名,性別,身長\r\n1,①ⓐ,1,170\r\n";
  f.dir.WriteBytes("in.csv", csv);
  CliRun r = f.Cli("convert " + f.dir.File("in.csv") + " " + f.dir.File("a.csv"));
  EXPECT_EQ(r.code, 2);
  // The error names only ⓐ, so ① passes. The default output is CP932.
  EXPECT_NE(r.err.find("第1レコード / 1)氏名 に保存できない文字があります [ⓐ]"), std::string::npos) << r.err;
  // A refused conversion writes no output file at all.
  EXPECT_FALSE(f.dir.Exists("a.csv"));
  for (const char* enc : {"utf-8", "utf-8-bom"}) {
    r = f.Cli(std::string("--encoding ") + enc + " convert " + f.dir.File("in.csv") + " " + f.dir.File("a.csv"));
    ASSERT_EQ(r.code, 0) << r.err;
    // utf-8-bom adds the bytes EF BB BF. Otherwise the output equals the input bytes.
    const std::string bom = std::string(enc) == "utf-8-bom" ? "\xEF\xBB\xBF" : "";
    EXPECT_EQ(f.dir.ReadBytes("a.csv"), bom + csv) << enc;
  }
  EXPECT_EQ(f.Cli("convert " + f.dir.File("in.csv") + " " + f.dir.File("a.crd")).code, 2);  // a data file is CP932
  // An unknown encoding is an argument error, even when the option comes after the files.
  EXPECT_EQ(f.Cli("convert " + f.dir.File("in.csv") + " " + f.dir.File("b.csv") + " --encoding latin1").code, 2);
  // A CSV is read with the template talo.ini names: here one whose item 1 is MA numeric.
  f.dir.WriteCp932("other.ifp", "TALO\nNORMAL\n\n\n\n\n\n1\n1,\"日付\",\"\",5,\"\",\"\",800,3,\"\",\"\",\"\"\n");
  // talo.ini's first line is the template path, so later CSV reads use other.ifp.
  f.dir.WriteCp932("talo.ini", f.dir.File("other.ifp") + "\n\n2\n");
  r = f.Cli("info " + f.dir.File("a.csv"));
  EXPECT_EQ(r.code, 0) << r.err;
  // other.ifp names its item 1 日付, but the output shows 氏名 from the CSV header with the template's
  // type. So the name comes from the CSV and the type from the template.
  EXPECT_NE(r.out.find("1\t氏名\tMA数値"), std::string::npos) << r.out;
}

TEST(TaloCli, HelpVersionAndArgumentErrors) {
  CliFixture f;
  // out and err are prefixes, and an empty string matches any output.
  struct {
    std::string args;
    int code;
    const char* out;  // the start of the standard output
    const char* err;  // the start of the error stream
  } cases[] = {
      {"--help", 0, "使い方: talo-cli [--home DIR] COMMAND", ""},
      {"help scores", 0, "使い方: talo-cli scores FILE", ""},
      {"report --help", 0, "使い方: talo-cli report KIND FILE", ""},
      {"--version", 0, "talo-cli 0.", ""},
      {"", 2, "", "talo-cli: コマンドが指定されていません"},
      {"check a.crd --frob", 2, "", "talo-cli check: 不明なオプションです: --frob"},
      {"fit", 2, "", "talo-cli fit: 引数が足りません"},
  };
  for (const auto& c : cases) {
    CliRun r = f.Cli(c.args);
    EXPECT_EQ(r.code, c.code) << c.args;
    EXPECT_TRUE(r.out.starts_with(c.out)) << c.args << "\n" << r.out;
    EXPECT_TRUE(r.err.starts_with(c.err)) << c.args << "\n" << r.err;
    if (c.code == 2) {
      // An argument error prints exactly one line on standard error.
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
}

}  // namespace
}  // namespace talo
