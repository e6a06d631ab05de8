// talo-cli report kembo: the report of a KEMBO file without a display.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "support/TempDir.h"

namespace talo {
namespace {

// Exit status of one talo-cli run, with both of its output streams.
struct CliRun {
  int code;
  std::string out, err;
};

struct ReportFixture {
  TempDir dir;
  // The samples folder is made first because the sample is copied under the same relative path.
  ReportFixture() {
    std::filesystem::create_directories(dir.File("samples"));
    for (const char* f : {"kembo.ifp", "normal.ifp", "KemboACTbl1.csv", "samples/kembo_sample.crd"})
      dir.CopyFromProgramDir(f);
  }
  // Runs talo-cli through the shell with the temporary folder as --home, sending both streams to
  // files and reading them back. A run that did not exit normally gets code -1.
  CliRun Cli(const std::string& args) {
    std::string cmd = std::string(TALO_PROGRAM_DIR) + "/talo-cli --home " + dir.Path() + " " + args + " >" +
                      dir.File("out.txt") + " 2>" + dir.File("err.txt");
    int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.ReadBytes("out.txt"), dir.ReadBytes("err.txt")};
  }
};

TEST(ReportCommand, KemboTextDumpAndPdfOfTheSampleFile) {
  ReportFixture f;
  const std::string file = f.dir.File("samples/kembo_sample.crd");
  const std::string before = f.dir.ReadBytes("samples/kembo_sample.crd");

  CliRun text = f.Cli("report kembo " + file + " --text");
  ASSERT_EQ(text.code, 0) << text.err;
  // rfind with position 0 only matches at the start, so this is a prefix test.
  EXPECT_EQ(text.out.rfind("OWAS法による作業姿勢評価システム KEMBO ver.", 0), 0u) << text.out;
  // Each section heading and the table's header row must appear. So must a line holding only a
  // form feed, between pages.
  for (const char* part : {"\n【各時点の姿勢のAC判定の集計表】\n", "\n作業コード\tAC1\tAC2\tAC3\tAC4\t欠損\t計\n",
                           "\n 1. 準備\t", "\n    計\t", "\n注）表中の数字は度数、括弧内は横％値である。\n",
                           "\n　＜全体＞\n", "\n　＜その他＞\n", "\n\f\n"})
    EXPECT_NE(text.out.find(part), std::string::npos) << part;
  EXPECT_EQ(text.out.find('\r'), std::string::npos);  // LF only
  EXPECT_EQ(f.Cli("report kembo " + file).out, text.out);  // text is the default output

  CliRun dump = f.Cli("report kembo " + file + " --dump");
  ASSERT_EQ(dump.code, 0) << dump.err;
  // The dump's first two lines are fixed. Later lines must include at least one rect command and
  // one dot style.
  EXPECT_EQ(dump.out.rfind("document 11906x16838 margins 1440,1440,1440,1440 font IPAGothic 10\npage 1\n", 0), 0u);
  EXPECT_NE(dump.out.find("\nrect "), std::string::npos);
  EXPECT_NE(dump.out.find(" dot\n"), std::string::npos);

  CliRun pdf = f.Cli("report kembo " + file + " --pdf " + f.dir.File("owas.pdf"));
  ASSERT_EQ(pdf.code, 0) << pdf.err;
  // With --pdf the report goes only to the file, and standard output stays empty.
  EXPECT_TRUE(pdf.out.empty());
  EXPECT_EQ(pdf.err, "");  // nothing but our own errors on the error stream
  // Every PDF file starts with the bytes "%PDF-".
  EXPECT_EQ(f.dir.ReadBytes("owas.pdf").substr(0, 5), "%PDF-");

  // The report only reads: the file and its folder stay as they were.
  EXPECT_EQ(f.dir.ReadBytes("samples/kembo_sample.crd"), before);
  // Reading for a report makes no backup next to the sample.
  EXPECT_FALSE(f.dir.Exists("samples/kembo_sample.bak"));
}

TEST(ReportCommand, CsvIsReadWithTheKemboTemplate) {
  ReportFixture f;
  // A CP932 CSV with a header row and two observations. The AC column is left empty in both.
  f.dir.WriteCp932("obs.csv",
                   "No.,1)時刻,2)背部,3)上肢,4)下肢,5)重さ,6)AC,7)作業,8)コメント\r\n"
                   "1,08:00:00,4,3,6,3,,2,持ち上げ\r\n"
                   "2,08:00:30,1,1,2,1,,9,\r\n");
  CliRun run = f.Cli("report kembo " + f.dir.File("obs.csv") + " --text");
  ASSERT_EQ(run.code, 0) << run.err;
  // The expected line runs the codes 4,3,6,3 together and follows them with (4), though the
  // input's AC cell is empty.
  EXPECT_NE(run.out.find("\n  08:00:00      4363(4)       2           持ち上げ\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n 2. 運搬\t"), std::string::npos);
  // A template named with --ifp is taken instead.
  CliRun other = f.Cli("report kembo " + f.dir.File("obs.csv") + " --ifp " + f.dir.File("normal.ifp"));
  // normal.ifp is not a KEMBO template, so the CSV is refused with code 2.
  EXPECT_EQ(other.code, 2);
  EXPECT_NE(other.err.find("KEMBOのファイルではありません"), std::string::npos) << other.err;
}

TEST(ReportCommand, WrongArgumentsAndUnreadableFilesExitWithTwo) {
  ReportFixture f;
  // A missing kind, an unknown kind, a missing file and an unknown option must each exit with 2.
  for (const char* args : {"report", "report solk-none x.crd", "report kembo", "report kembo a.crd --bogus"})
    EXPECT_EQ(f.Cli(args).code, 2) << args;
  CliRun missing = f.Cli("report kembo " + f.dir.File("none.crd"));
  EXPECT_EQ(missing.code, 2);
  EXPECT_FALSE(missing.err.empty());
  // The PDF's folder does not exist, so saving fails with code 2 and a message.
  CliRun badPdf = f.Cli("report kembo " + f.dir.File("samples/kembo_sample.crd") + " --pdf " +
                        f.dir.File("no/such/dir/x.pdf"));
  EXPECT_EQ(badPdf.code, 2);
  EXPECT_NE(badPdf.err.find("PDFファイルに保存できません"), std::string::npos) << badPdf.err;
}

// The counts and percentages against a computation written apart from the
// program, on files made up for the occasion.
TEST(ReportCommand, AgreesWithAnIndependentComputation) {
  // Skips rather than fails when python3 cannot be run.
  if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  ReportFixture f;
  const std::string script = std::string(TALO_SOURCE_DIR) + "/tests/posture/tools/owas_check.py";
  // The checker runs twice, with seeds 1 and 2, making 8 files each time. Its error stream goes to
  // check.txt, which is shown when it exits with anything but 0.
  for (const char* seed : {"1", "2"}) {
    const std::string cmd = "python3 " + script + " " + TALO_PROGRAM_DIR + "/talo-cli " + f.dir.Path() +
                            " --files 8 --seed " + seed + " 2>" + f.dir.File("check.txt");
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << f.dir.ReadBytes("check.txt");
  }
}

}  // namespace
}  // namespace talo
