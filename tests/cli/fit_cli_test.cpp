// talo-cli fit: the new evaluation function without a display.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "fitness/EvalFunction.h"
#include "platform/Text.h"
#include "support/TempDir.h"

namespace talo {
namespace {

// Exit status of one talo-cli run, with everything it wrote to standard output and standard error.
struct CliRun {
  int code;
  std::string out, err;
};

// A program folder with the SOLK template, comment list, function and sample.
struct FitCli {
  TempDir dir;
  std::string oldFunction;
  // Takes a copy of SolkPara.csv before any run, so each test can tell whether a run replaced the
  // function file or left it alone.
  FitCli() {
    for (const char* f : {"SolkCmtLst.csv", "SolkPara.csv", "solk.ifp", "normal.ifp"}) dir.CopyFromProgramDir(f);
    std::filesystem::create_directories(dir.File("samples"));
    dir.CopyFromProgramDir("samples/solk_sample.crd");
    oldFunction = dir.ReadBytes("SolkPara.csv");
  }
  // Runs talo-cli through the shell with --home set to the temporary folder and sends both streams
  // to files, which are then read back. A run that did not exit normally gets code -1.
  CliRun Cli(const std::string& args) {
    std::string cmd = std::string(TALO_PROGRAM_DIR) + "/talo-cli --home " + dir.Path() + " " + args + " >" +
                      dir.File("out.txt") + " 2>" + dir.File("err.txt");
    int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.ReadBytes("out.txt"), dir.ReadBytes("err.txt")};
  }
  std::string Sample() const { return dir.File("samples/solk_sample.crd"); }
};

// True when ParseEvalFunction reports nothing for the text, so the written file can be parsed back
// as a function.
bool IsFunction(const std::string& text) {
  EvalFunction f;
  return ParseEvalFunction(text, f).empty();
}

TEST(FitCli, ReplacesTheProgramFoldersFunctionAndPrintsTheLog) {
  FitCli f;
  CliRun r = f.Cli("fit " + f.Sample());
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.out.starts_with("筋骨格系Ｚ得点： N=")) << r.out.substr(0, 200);
  EXPECT_NE(r.out.find("【補正スコア】"), std::string::npos);
  // The function that was replaced is kept byte for byte as SolkPara.bak.
  EXPECT_EQ(f.dir.ReadBytes("SolkPara.bak"), f.oldFunction);
  EXPECT_NE(f.dir.ReadBytes("SolkPara.csv"), f.oldFunction);
  EXPECT_TRUE(IsFunction(f.dir.ReadBytes("SolkPara.csv")));

  // The same persons as CSV give the same log and the same function.
  const std::string fromCrd = f.dir.ReadBytes("SolkPara.csv");
  // Converts the sample to CSV with the SOLK template, so the fit can run again on the same
  // persons.
  ASSERT_EQ(f.Cli("convert " + f.Sample() + " " + f.dir.File("sample.csv") + " --ifp " + f.dir.File("solk.ifp")).code, 0);
  CliRun csv = f.Cli("fit " + f.dir.File("sample.csv") + " --out " + f.dir.File("from_csv.csv"));
  EXPECT_EQ(csv.code, 0) << csv.err;
  EXPECT_EQ(csv.out, r.out);
  EXPECT_EQ(f.dir.ReadBytes("from_csv.csv"), fromCrd);
  // fromCrd is what the first run wrote. SolkPara.csv still holds it after the run with --out, and
  // from_csv.csv holds the same bytes.
  EXPECT_EQ(f.dir.ReadBytes("SolkPara.csv"), fromCrd) << "--out leaves the program folder's file alone";
}

TEST(FitCli, ExitCodes) {
  FitCli f;
  // Three persons: the regressions cannot be computed and nothing is written.
  ASSERT_EQ(f.Cli("convert " + f.Sample() + " " + f.dir.File("all.csv") + " --ifp " + f.dir.File("solk.ifp")).code, 0);
  // Keeps the header line and the first three persons, each ending in CRLF.
  std::vector<std::string> lines = SplitLines(f.dir.ReadBytes("all.csv"));
  ASSERT_GT(lines.size(), 4u);
  f.dir.WriteBytes("three.csv", lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n" + lines[3] + "\r\n");
  CliRun r = f.Cli("fit " + f.dir.File("three.csv"));
  // Code 1 means the file was read but no function could be made. The cases below use code 2.
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_TRUE(r.out.ends_with("\r\n評価関数を作成できませんでした。SolkPara.csvは変更していません。\r\n")) << r.out;
  EXPECT_EQ(f.dir.ReadBytes("SolkPara.csv"), f.oldFunction);
  // Nothing was replaced, so no backup appears.
  EXPECT_FALSE(f.dir.Exists("SolkPara.bak"));

  struct Case {
    const char* name;
    std::string args;
  };
  f.dir.WriteBytes("broken.crd", "not a data file");
  const Case unreadable[] = {
      {"missing file", "fit " + f.dir.File("none.crd")},
      {"damaged data file", "fit " + f.dir.File("broken.crd")},
      {"missing template", "fit " + f.Sample() + " --ifp " + f.dir.File("none.ifp")},
      {"a template of another system", "fit " + f.dir.File("all.csv") + " --ifp " + f.dir.File("normal.ifp")},
      {"no file", "fit"},
      {"unknown option", "fit " + f.Sample() + " --fast"},
  };
  // Each unusable input or argument must exit with 2, put something on standard error and leave
  // SolkPara.csv as it was.
  for (const Case& c : unreadable) {
    CliRun u = f.Cli(c.args);
    EXPECT_EQ(u.code, 2) << c.name << "\n" << u.out;
    EXPECT_FALSE(u.err.empty()) << c.name;
    EXPECT_EQ(f.dir.ReadBytes("SolkPara.csv"), f.oldFunction) << c.name;
  }
}

}  // namespace
}  // namespace talo
