// The shipped sample files open in their systems and hold what a new user
// expects to try the analysis commands on; talo-cli scores reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

#include "data/DataFile.h"
#include "data/PropertyFile.h"
#include "editor/Validate.h"
#include "fitness/EvalFunction.h"
#include "fitness/ScoresCsv.h"
#include "platform/Text.h"
#include "posture/Owas.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

namespace talo {
namespace {

// Opens a sample as the program does: template first, then the data file.
struct OpenSample {
  TempDir dir;
  App app;
  FakeUi ui;
  // The template path is set in Settings before LoadPropertyFile reads it, and DataFilePath is set
  // before ReadDataFile; all files are copied into the temporary folder so that ProgramDir can
  // point there.
  OpenSample(const char* ifp, std::initializer_list<const char*> tables, const char* sample) {
    for (const char* f : tables) dir.CopyFromProgramDir(f);
    dir.CopyFromProgramDir(ifp);
    std::filesystem::create_directories(dir.File("samples"));
    dir.CopyFromProgramDir(std::string("samples/") + sample);
    app.ProgramDir = dir.Path();
    app.Settings.PropFilePath = dir.File(ifp);
    LoadPropertyFile(app, ui);
    app.DataFilePath = dir.File(std::string("samples/") + sample);
    ReadDataFile(app, ui);
  }
};

// Every value is one the data check accepts, in its canonical form.
void ExpectCanonical(const App& app) {
  // Records and items are 1-based and inclusive; typed keeps the text as read, so the second
  // expectation fails if ValidateValue rewrites value into another form.
  for (int r = 1; r <= app.Doc.NEntRec; ++r)
    for (int i = 1; i <= app.Doc.NEntItem; ++i) {
      std::string value(app.Doc.Cells.Text(r, i));
      if (value.empty()) continue;
      const std::string typed = value;
      EXPECT_EQ(ValidateValue(app.Doc.ItemTable, value, i), "") << r << "/" << i << " [" << typed << "]";
      EXPECT_EQ(value, typed) << r << "/" << i;
    }
}

// The sample must hold 190–210 records with overall scores averaging 50 ± 4 and a population SD
// between 6 and 16. It must include a few unscored persons, exactly departments 1–5 in column 3,
// and a clear endurance gap for factor 23.
TEST(Samples, SolkPersonsScoreAroundFifty) {
  OpenSample s("solk.ifp", {"SolkCmtLst.csv", "SolkParaOrg.csv", "SolkPara.csv"}, "solk_sample.crd");
  ASSERT_TRUE(s.app.LoadOk) << (s.ui.log.empty() ? "" : s.ui.log.front());
  ASSERT_EQ(LoadEvalFunction(s.app, s.ui), "");
  const App& app = s.app;
  ExpectCanonical(app);
  EXPECT_GE(app.Doc.NEntRec, 190);
  EXPECT_LE(app.Doc.NEntRec, 210);

  double sum = 0, squares = 0;
  int n = 0, missingScores = 0;
  double exercising[2] = {0, 0}, notExercising[2] = {0, 0};
  std::set<std::string> departments;
  for (int r = 1; r <= app.Doc.NEntRec; ++r) {
    PersonResult p = ScoreRecord(app, r);
    departments.insert(std::string(app.Doc.Cells.Text(r, 3)));
    if (!p.KindScore[Overall]) {
      ++missingScores;
      continue;
    }
    sum += *p.KindScore[Overall];
    squares += *p.KindScore[Overall] * *p.KindScore[Overall];
    ++n;
    // Only persons who answered factor 23 and have an endurance score enter the comparison;
    // category 1 is counted as exercising.
    if (p.FactorCat[23] && p.KindScore[Endurance]) {
      double* acc = *p.FactorCat[23] == 1 ? exercising : notExercising;
      acc[0] += *p.KindScore[Endurance];
      acc[1] += 1;
    }
    // Age is dereferenced only for scored persons, since the unscored ones are those without an
    // age.
    EXPECT_GE(*p.Age, 18);
    EXPECT_LE(*p.Age, 70);
  }
  const double mean = sum / n, sd = std::sqrt(squares / n - mean * mean);
  EXPECT_NEAR(mean, 50, 4);
  EXPECT_GT(sd, 6);
  EXPECT_LT(sd, 16);
  EXPECT_GT(missingScores, 0);  // a few persons without age
  EXPECT_LT(missingScores, 10);
  EXPECT_EQ(departments, (std::set<std::string>{"1", "2", "3", "4", "5"}));
  // Weekly exercise goes with a better endurance score.
  EXPECT_GT(exercising[0] / exercising[1], notExercising[0] / notExercising[1] + 3);
}

// The sample holds 120 observations 30 seconds apart, from 00:00:00 to 00:59:30, with the interval
// stored in FileComment[1]. Column 6 must equal JudgeAc of columns 2–5 on every row, and column 7
// must cover works 1–6.
TEST(Samples, KemboHourOfObservations) {
  OpenSample s("kembo.ifp", {"KemboACTbl1.csv"}, "kembo_sample.crd");
  ASSERT_TRUE(s.app.LoadOk) << (s.ui.log.empty() ? "" : s.ui.log.front());
  const App& app = s.app;
  ASSERT_EQ(app.Doc.NEntRec, 120);
  ExpectCanonical(app);
  EXPECT_EQ(app.Doc.FileProperty.FileComment[1], "00:00:30");
  EXPECT_EQ(app.Doc.Cells.Text(1, 1), "00:00:00");
  EXPECT_EQ(app.Doc.Cells.Text(2, 1), "00:00:30");
  EXPECT_EQ(app.Doc.Cells.Text(120, 1), "00:59:30");
  std::set<std::string> works, categories;
  for (int r = 1; r <= app.Doc.NEntRec; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(app.Doc.Cells.Text(r, 6), JudgeAc(app.Kembo, app.Doc.Cells.Text(r, 2), app.Doc.Cells.Text(r, 3), app.Doc.Cells.Text(r, 4),
                                           app.Doc.Cells.Text(r, 5)));
    EXPECT_NE(app.Doc.Cells.Text(r, 6), "");
    works.insert(std::string(app.Doc.Cells.Text(r, 7)));
    categories.insert(std::string(app.Doc.Cells.Text(r, 6)));
  }
  EXPECT_EQ(works, (std::set<std::string>{"1", "2", "3", "4", "5", "6"}));
  EXPECT_GE(categories.size(), 3u);
}

// Runs talo-cli from the program folder; returns its output and exit code.
std::pair<std::string, int> RunCli(const std::string& args) {
  // The command goes through the shell with stderr discarded; fread is repeated until it returns
  // 0, and WEXITSTATUS extracts the exit code from the status that pclose returns.
  std::string command = std::string(TALO_PROGRAM_DIR) + "/talo-cli " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  int status = pclose(pipe);
  return {out, WEXITSTATUS(status)};
}

TEST(ScoresCommand, PrintsEveryRecordOfTheSample) {
  OpenSample s("solk.ifp", {"SolkCmtLst.csv", "SolkParaOrg.csv", "SolkPara.csv"}, "solk_sample.crd");
  ASSERT_TRUE(s.app.LoadOk);
  ASSERT_EQ(LoadEvalFunction(s.app, s.ui), "");

  auto [out, code] = RunCli("scores " + s.app.DataFilePath);
  ASSERT_EQ(code, 0);
  std::vector<std::string> lines = SplitLines(out);
  // One header line plus one line per record; records 1, 2 and the last are compared with the
  // library's own formatting of ScoreRecord.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(s.app.Doc.NEntRec) + 1);
  EXPECT_EQ(lines[0], ScoresCsvHeader());
  for (int r : {1, 2, s.app.Doc.NEntRec}) EXPECT_EQ(lines[static_cast<std::size_t>(r)], ScoresCsvLine(r, ScoreRecord(s.app, r)));
  EXPECT_EQ(out.find('\r'), std::string::npos);

  // With --cp932 the lines end in CRLF, so the header is followed directly by "\r\n".
  auto [crlf, code2] = RunCli("scores --cp932 " + s.app.DataFilePath);
  EXPECT_EQ(code2, 0);
  EXPECT_EQ(crlf.substr(0, ScoresCsvHeader().size() + 2), ScoresCsvHeader() + "\r\n");
}

// Unreadable input exits with 2, as for the other commands.
TEST(ScoresCommand, RefusesWhatItCannotScore) {
  TempDir dir;
  dir.WriteBytes("broken.crd", "not a container");
  // Every refusal exits with 2: no file, two files, a missing file, a file that is not a
  // container, and the posture sample.
  EXPECT_EQ(RunCli("scores").second, 2);
  EXPECT_EQ(RunCli("scores a.crd b.crd").second, 2);
  EXPECT_EQ(RunCli("scores " + dir.File("none.crd")).second, 2);
  EXPECT_EQ(RunCli("scores " + dir.File("broken.crd")).second, 2);
  // A posture file is not a fitness file.
  EXPECT_EQ(RunCli(std::string("scores ") + TALO_PROGRAM_DIR + "/samples/kembo_sample.crd").second, 2);
}

TEST(ScoresCommand, ScoresACsvWithTheSolkTemplate) {
  TempDir dir;
  const std::string sample = std::string(TALO_PROGRAM_DIR) + "/samples/solk_sample.crd";
  // The sample is converted to a UTF-8 CSV with a BOM; scoring that CSV must give output identical
  // byte for byte to scoring the original file.
  ASSERT_EQ(RunCli("convert " + sample + " " + dir.File("s.csv") + " --encoding utf-8-bom").second, 0);
  auto [fromCrd, code] = RunCli("scores " + sample);
  ASSERT_EQ(code, 0);
  auto [fromCsv, code2] = RunCli("scores " + dir.File("s.csv"));
  EXPECT_EQ(code2, 0);
  EXPECT_EQ(fromCsv, fromCrd);
}

}  // namespace
}  // namespace talo
