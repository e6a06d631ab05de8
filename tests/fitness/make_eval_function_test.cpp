/*
 * Checks MakeEvalFunction and the SolkEvaFuncCalc command that runs it over the open data file.
 * MakeEvalFunction fits a new evaluation function from scored persons and writes it through an
 * EvalFunctionTarget. For each score kind it takes each factor's category means relative to the
 * reference category and scales them by a regression coefficient of the factor's group, then
 * checks the result with a second regression; every step goes to app.StatusLog. Only a complete
 * fit replaces the file, keeping the former one as .bak, and replaces the function in memory. A
 * failure, an abort or a write error must leave file, backup and memory as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>

#include <fmt/format.h>

#include "app/Progress.h"
#include "data/DataFile.h"
#include "data/PropertyFile.h"
#include "fitness/EvalFunction.h"
#include "fitness/FitPopulation.h"
#include "fitness/MakeEvalFunction.h"
#include "platform/Text.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

namespace talo {
namespace {

using solktest::Population;

// These are the function file's bytes before each fit. Failures must leave them in place, and a
// successful fit must move them to the backup.
constexpr const char* kOldFunctionText = "old function bytes\r\n";
// A failed fit must end the log with this notice.
constexpr const char* kNotChanged = "\r\n評価関数を作成できませんでした。SolkPara.csvは変更していません。\r\n";

// Casts an int index to size_t for the vector and array accesses below.
std::size_t U(int i) { return static_cast<std::size_t>(i); }

// The fit over synthetic persons in a fresh program folder that holds an
// old "SolkPara.csv".
struct Fit {
  TempDir dir;
  App app;
  FakeUi ui;
  std::vector<PersonResult> persons;

  Fit() {
    app.ProgramDir = dir.Path();
    // Factor names come from the fixture; CategoryLines finds blocks by them.
    solktest::SetUpFitComments(app.Solk.Comments);
    // A failed fit must leave this effect in memory, and a written one must replace it.
    app.Solk.Eval.CatEffect(5, 2, 3) = -7.25;  // the function in force before
    dir.WriteBytes("SolkPara.csv", kOldFunctionText);
  }
  EvalFitResult Run() {
    // The fit iterates over the record count. The callback maps record r, counted from 1, to
    // persons[r - 1].
    app.Doc.NEntRec = static_cast<int>(persons.size());
    return MakeEvalFunction(app, ui, ProgramEvalFunctionTarget(app),
                            [this](int r) { return persons[U(r - 1)]; });
  }
  const std::string& Log() const { return app.StatusLog; }
  // Reads back the file the fit wrote; the parse must succeed.
  EvalFunction Written() const {
    EvalFunction f;
    EXPECT_EQ(ParseEvalFunction(dir.ReadBytes("SolkPara.csv"), f), "");
    return f;
  }
  // Counts the persons who answered category c of factor f.
  int Count(int f, int c) const {
    int n = 0;
    for (const PersonResult& p : persons) n += p.FactorCat[U(f)] == c;
    return n;
  }
  // The lines of factor f in the category block of score kind s.
  std::string CategoryLines(int s, int f) const {
    // heads[s] is the log heading of score kind s; index 0 is unused.
    static const char* heads[] = {"", "<<  筋骨格系得点  >>", "<<  持久力系得点  >>", "<<  全体得点  >>"};
    std::size_t at = Log().find(heads[s]);
    std::string name = "[" + app.Solk.Comments.FactorName(f) + "]\r\n";
    at = Log().find(name, at);
    if (at == std::string::npos) return {};
    // The block ends at the next "[" or the first blank line, whichever comes first; blank + 2
    // keeps the CRLF that closes the last line. An empty string comes back when the name is not
    // found.
    std::size_t end = Log().find("[", at + 1);
    std::size_t blank = Log().find("\r\n\r\n", at);
    return Log().substr(at, std::min(end, blank + 2) - at);
  }
  // The value of "j=" in the regression block `title` of model `model`.
  double Coefficient(const std::string& model, const std::string& title, int j) const {
    // Finds the block title after the model heading, then a line of ten blanks, j and '=', and
    // takes the value up to the comma.
    std::size_t at = Log().find(title, Log().find(model));
    std::smatch m;
    std::string rest = Log().substr(at);
    std::regex line("\\r\\n {10}" + std::to_string(j) + "=([-0-9.E+]+), ");
    EXPECT_TRUE(std::regex_search(rest, m, line));
    return std::stod(m[1]);
  }
};

constexpr const char* kFitnessModel = "【補正係数計算：体力＝";

TEST(MakeEvalFunction, EffectsAreMeanDifferencesScaledByTheGroupCoefficient) {
  Fit fit;
  fit.app.Solk.Comments.RefCat(1) = 2;  // factor 1 (health): reference category 2
  fit.persons = Population(60, 11);
  // Clearing factor 1 for the base population leaves only the 18 added persons in its categories.
  for (PersonResult& p : fit.persons) p.FactorCat[1].reset();
  // 10 persons answer 1 (mean 52.0), 8 the reference 2 (mean 48.5).
  const double ones[] = {50, 54, 51, 53, 52, 52, 50, 54, 55, 49};
  const double twos[] = {47, 50, 48, 49, 48, 49, 48.5, 48.5};
  std::vector<PersonResult> extra = Population(18, 12);
  // The means are (50+54+51+53+52+52+50+54+55+49)/10 = 52.0 and 388/8 = 48.5, so category 1 sits
  // 3.5 above the reference. The same scores are used for all three kinds.
  for (int i = 0; i < 18; ++i) {
    PersonResult p = extra[U(i)];
    p.FactorCat[1] = i < 10 ? 1 : 2;
    for (int s = 1; s <= 3; ++s) p.KindScore[U(s)] = i < 10 ? ones[i] : twos[i - 10];
    fit.persons.push_back(p);
  }
  ASSERT_EQ(fit.Run(), EvalFitResult::Written) << fit.Log();

  const EvalFunction written = fit.Written();
  const char* titles[] = {"", "重回帰分析（筋骨格系）", "重回帰分析（持久力系）", "重回帰分析（総合）"};
  for (int s = 1; s <= 3; ++s) {
    // The reference prints M=0, and the other category prints its difference from it.
    EXPECT_EQ(fit.CategoryLines(s, 1), "[F01]\r\n      1) N=10  M=3.5\r\n      2) N=8  M=0\r\n") << s;
    // The written effect is the raw 3.5 times the health coefficient BB1(3).
    double healthCoef = fit.Coefficient(kFitnessModel, titles[s], 3);
    // The tolerance is one millionth of the coefficient.
    EXPECT_NEAR(written.CatEffect(1, s, 1) / 3.5, healthCoef, 1e-6 * std::fabs(healthCoef)) << s;
    EXPECT_EQ(written.CatEffect(1, s, 2), 0);
    EXPECT_EQ(written.CatEffect(1, s, 3), 0);
    // The health coefficients are always set to 0, so nothing passes through health.
    EXPECT_EQ(written.ViaHealth(1, s), 0);
    EXPECT_EQ(written.ViaHealth(2, s), 0);
  }
  // In force in memory, the previous file kept as the backup.
  EXPECT_EQ(EvalFunctionText(fit.app.Solk.Eval), EvalFunctionText(written));
  EXPECT_EQ(fit.dir.ReadBytes("SolkPara.bak"), kOldFunctionText);
  EXPECT_FALSE(fit.dir.Exists("SolkPara.tmp"));

  // Log: the health model ends each coefficient line in " => Beta=0", the
  // check shows everything direct, the final table one decimal in 10 places.
  const std::string& log = fit.Log();
  EXPECT_TRUE(std::regex_search(log, std::regex("重回帰分析（総合）\\r\\n {10}1=[-0-9.E+]+, [-0-9.E+]+ => Beta=0\\r\\n"
                                                " {10}2=[-0-9.E+]+, [-0-9.E+]+ => Beta=0\\r\\n {10}Const=[-0-9.E+]+\\r\\n"
                                                " {10}R=[0-9.E+-]+\\r\\n")));
  const std::string num = "-?[0-9.]+(E[-+][0-9]+)?";
  // N=78 is the 60 base persons plus the 18 added ones. The fitness model has three coefficients
  // plus the constant.
  const std::string fitBlock = "\\r\\n重回帰分析（持久力系）\\r\\n {10}N=78\\r\\n {10}1=" + num + ", " + num +
                               "\\r\\n {10}2=" + num + ", " + num + "\\r\\n {10}3=" + num + ", " + num +
                               "\\r\\n {10}Const=" + num + "\\r\\n {10}R=" + num + "\\r\\n";
  EXPECT_TRUE(std::regex_search(log.substr(log.find(kFitnessModel)), std::regex(fitBlock)));
  // The check regresses on the new effects: coefficients of 1.
  EXPECT_TRUE(std::regex_search(
      log.substr(log.find("【補正係数計算確認：")),
      std::regex("\\r\\n重回帰分析（総合）\\r\\n {10}N=78\\r\\n {10}1=1, " + num + "\\r\\n {10}2=1, " + num +
                 "\\r\\n {10}3=1, " + num + "\\r\\n {10}Const=" + num + "\\r\\n {10}R=" + num +
                 "\\r\\n {10}仕事成分：直接=100%  健康経由=0%\\r\\n {10}運動成分：直接=100%  健康経由=0%\\r\\n")));
  EXPECT_NE(log.find("\r\n\r\n【補正スコア】\r\n      　筋骨格系　持久力系　全　体\r\n[F01]\r\n"), std::string::npos);
  std::string row = "      1)  ";
  // Each kind's effect goes in a 10-wide column with one decimal; the reference row is all 0.0.
  for (int s = 1; s <= 3; ++s) row += fmt::format("{:>10.1f}", written.CatEffect(1, s, 1));
  EXPECT_NE(log.find("[F01]\r\n" + row + "\r\n      2)         0.0       0.0       0.0\r\n[F02]"), std::string::npos);
  // The log must end with a line break.
  EXPECT_TRUE(log.ends_with("\r\n"));
}

TEST(MakeEvalFunction, ScoreStatisticsOpenTheLog) {
  Fit fit;
  // With 40, 50 and 60 the mean is 50 and the sample SD is sqrt((100 + 0 + 100) / 2) = 10. A kind
  // with one value shows no SD, and a kind with none shows only N=0.
  for (double v : {40.0, 50.0, 60.0}) {
    PersonResult p;
    p.KindScore[Endurance] = v;
    fit.persons.push_back(p);
  }
  fit.persons[1].KindScore[Overall] = 47.5;
  // Three persons are too few, so the fit fails, but the statistics must still open the log.
  EXPECT_EQ(fit.Run(), EvalFitResult::Failed);
  EXPECT_TRUE(fit.Log().starts_with("筋骨格系Ｚ得点： N=0\r\n"
                                    "持久力系Ｚ得点： N=3  M=50  SD=10\r\n"
                                    "全　体　Ｚ得点： N=1  M=47.5\r\n"
                                    "\r\n\r\n\r\n<<  筋骨格系得点  >>\r\n\r\n[F01]\r\n      1) N=0\r\n      2) N=0\r\n[F02]\r\n"))
      << fit.Log();
}

TEST(MakeEvalFunction, CategoriesWithFewOrNoPersonsGetNoEffect) {
  Fit fit;
  fit.persons = Population(80, 21, false);
  for (std::size_t i = 0; i < fit.persons.size(); ++i) {
    auto& cat = fit.persons[i].FactorCat;
    cat[1] = i < 3 ? 2 : 1;           // 2 categories, the other one with 3 persons
    cat[4] = i < 4 ? 2 : 1;           // ... with 4 persons
    cat[2] = i < 3 ? 1 : 2 + i % 2;   // reference with 3 persons, the others well filled
    cat[3] = 1 + i % 2;               // nobody in category 3
    cat[5] = i < 3 ? 2 : 1 + 2 * (i % 2);  // category 2 with 3 persons
  }
  ASSERT_EQ(fit.Run(), EvalFitResult::Written) << fit.Log();
  const EvalFunction w = fit.Written();
  const std::string n2 = std::to_string(fit.Count(2, 2)), n3 = std::to_string(fit.Count(2, 3));
  for (int s = 1; s <= 3; ++s) {
    // A category with fewer than 4 persons prints N without M. Factor 1's 3-person category gets
    // no effect, while factor 4's 4-person category gets one.
    EXPECT_EQ(fit.CategoryLines(s, 1), "[F01]\r\n      1) N=77  M=0\r\n      2) N=3\r\n");
    EXPECT_TRUE(std::regex_match(fit.CategoryLines(s, 4), std::regex("\\[F04\\]\\r\\n      1\\) N=76  M=0\\r\\n"
                                                                     "      2\\) N=4  M=-?[0-9.]+\\r\\n")))
        << fit.CategoryLines(s, 4);
    // Factor 2's reference has only 3 persons, so every category prints M=0 and none of them gets
    // an effect.
    EXPECT_EQ(fit.CategoryLines(s, 2), "[F02]\r\n      1) N=3\r\n      2) N=" + n2 + "  M=0\r\n      3) N=" + n3 + "  M=0\r\n");
    // An empty category prints N=0.
    EXPECT_TRUE(fit.CategoryLines(s, 3).ends_with("      3) N=0\r\n"));
    // Factor 5's 3-person category gets nothing, while its well-filled category 3 gets a mean.
    EXPECT_TRUE(std::regex_search(fit.CategoryLines(s, 5), std::regex("      2\\) N=3\\r\\n      3\\) N=[0-9]+  M=-?[0-9]")));
    for (int c = 1; c <= 3; ++c) {
      EXPECT_EQ(w.CatEffect(1, s, c), 0);
      EXPECT_EQ(w.CatEffect(2, s, c), 0);
      EXPECT_EQ(w.CatEffect(3, s, 3), 0);
    }
    EXPECT_NE(w.CatEffect(4, s, 2), 0);
    EXPECT_EQ(w.CatEffect(5, s, 2), 0);
    EXPECT_NE(w.CatEffect(5, s, 3), 0);
  }
  // The final table leaves blank what was estimated from fewer than 4 persons.
  const std::string blank(30, ' ');
  const std::string& log = fit.Log();
  std::size_t table = log.find("【補正スコア】");
  EXPECT_NE(log.find("[F01]\r\n      1)         0.0       0.0       0.0\r\n      2)  " + blank + "\r\n", table),
            std::string::npos);
  EXPECT_NE(log.find("      3)  " + blank + "\r\n[F04]", table), std::string::npos);
}

TEST(MakeEvalFunction, RegressionsThatCannotBeComputedLeaveTheFileAlone) {
  struct Case {
    const char* name;
    std::function<std::vector<PersonResult>()> persons;
    const char* line;  // the block title and its failure line
  };
  // Everyone answering 1 to all four exercise factors makes the exercise sum constant.
  auto withSameExercise = [] {
    auto ps = Population(60, 31);
    for (auto& p : ps)
      for (int f = 20; f <= 23; ++f) p.FactorCat[U(f)] = 1;
    return ps;
  };
  auto withExerciseLikeWork = [] {
    // Work factor 10 and exercise factor 20 are answered alike and nothing
    // else of the two groups: both sums are the same for every person.
    auto ps = Population(60, 32);
    for (auto& p : ps) {
      for (int f = 11; f <= 23; ++f) p.FactorCat[U(f)].reset();
      if (!p.FactorCat[10]) p.FactorCat[10] = 2;
      p.FactorCat[20] = p.FactorCat[10];
    }
    return ps;
  };
  // Each case expects the first regression that cannot be computed to be named with its reason; 2
  // and 3 persons are both below the 4 required.
  const Case cases[] = {
      {"two persons", [] { return Population(2, 33); },
       "\r\n重回帰分析（筋骨格系）\r\n          計算できません：観測数が足りません（N=2、4以上が必要です）\r\n"},
      {"as many persons as parameters", [] { return Population(3, 34); },
       "\r\n重回帰分析（総合）\r\n          計算できません：観測数が足りません（N=3、4以上が必要です）\r\n"},
      {"a constant exercise sum", withSameExercise,
       "\r\n重回帰分析（持久力系）\r\n          計算できません：「運動」の標準偏差が0です（全観測で同じ値）\r\n"},
      {"exercise the same as work", withExerciseLikeWork,
       "\r\n重回帰分析（筋骨格系）\r\n          計算できません：相関行列が特異です（「運動」のピボットが0とみなせる大きさです）\r\n"},
  };
  for (const Case& c : cases) {
    Fit fit;
    fit.persons = c.persons();
    // Records the function in memory before the fit, for comparison afterwards.
    const std::string before = EvalFunctionText(fit.app.Solk.Eval);
    EXPECT_EQ(fit.Run(), EvalFitResult::Failed) << c.name;
    EXPECT_NE(fit.Log().find(c.line), std::string::npos) << c.name << "\n" << fit.Log();
    // A failed fit must end the log with the unchanged-file notice and touch no file.
    EXPECT_TRUE(fit.Log().ends_with(kNotChanged)) << c.name;
    EXPECT_EQ(fit.dir.ReadBytes("SolkPara.csv"), kOldFunctionText) << c.name;
    EXPECT_FALSE(fit.dir.Exists("SolkPara.bak")) << c.name;
    EXPECT_FALSE(fit.dir.Exists("SolkPara.tmp")) << c.name;
    EXPECT_EQ(EvalFunctionText(fit.app.Solk.Eval), before) << c.name;
  }
}

TEST(MakeEvalFunction, AnUnwritableFolderIsReportedAndNothingChanges) {
  Fit fit;
  fit.persons = Population(40, 41);
  const std::string before = EvalFunctionText(fit.app.Solk.Eval);
  // The target lies in a folder that does not exist, so writing must fail.
  EvalFunctionTarget target = EvalFunctionTargetAt(fit.dir.File("missing/out.csv"));
  fit.app.Doc.NEntRec = 40;
  EXPECT_EQ(MakeEvalFunction(fit.app, fit.ui, target, [&](int r) { return fit.persons[U(r - 1)]; }),
            EvalFitResult::Failed);
  EXPECT_NE(fit.Log().find("\r\n評価関数ファイルを書き込めませんでした："), std::string::npos);
  // The notice names the target's file name, here out.csv.
  EXPECT_TRUE(fit.Log().ends_with("\r\n評価関数を作成できませんでした。out.csvは変更していません。\r\n"));
  // Exactly one warning must be shown.
  ASSERT_EQ(fit.ui.Messages().size(), 1u);
  EXPECT_TRUE(fit.ui.Messages()[0].starts_with("Message[Warning] SOLKシステムエラー: 評価関数ファイルを書き込めませんでした"));
  EXPECT_EQ(EvalFunctionText(fit.app.Solk.Eval), before);
}

TEST(MakeEvalFunction, TargetCompanions) {
  struct Case {
    const char* path;
    const char* tmp;
    const char* bak;
  };
  // A .csv extension, in any letter case, is replaced by .tmp and .bak. Any other name, whether it
  // has no extension, ends in .tmp or is the bare ".csv", keeps its full name and has the suffix
  // appended.
  const Case cases[] = {
      {"/d/new.csv", "/d/new.tmp", "/d/new.bak"},
      {"/d/NEW.CSV", "/d/NEW.tmp", "/d/NEW.bak"},
      {"/d/new", "/d/new.tmp", "/d/new.bak"},
      {"/d/new.tmp", "/d/new.tmp.tmp", "/d/new.tmp.bak"},
      {"/d/.csv", "/d/.csv.tmp", "/d/.csv.bak"},
  };
  for (const Case& c : cases) {
    EvalFunctionTarget t = EvalFunctionTargetAt(c.path);
    EXPECT_EQ(t.path, c.path);
    EXPECT_EQ(t.tmpPath, c.tmp) << c.path;
    EXPECT_EQ(t.bakPath, c.bak) << c.path;
  }
}

// The menu command over the shipped SOLK sample, scored record by record.
struct SampleCommand {
  TempDir dir;
  App app;
  FakeUi ui;
  std::string oldFunction;
  SampleCommand() {
    for (const char* f : {"SolkCmtLst.csv", "SolkPara.csv", "solk.ifp"}) dir.CopyFromProgramDir(f);
    std::filesystem::create_directories(dir.File("samples"));
    dir.CopyFromProgramDir("samples/solk_sample.crd");
    app.ProgramDir = dir.Path();
    app.Settings.PropFilePath = dir.File("solk.ifp");
    // Loads the property file and then the shipped sample data; the file counts as open only if
    // the data loaded.
    LoadPropertyFile(app, ui);
    app.DataFilePath = dir.File("samples/solk_sample.crd");
    ReadDataFile(app, ui);
    app.FileOpened = app.LoadOk;
    // Records the function in force before, since the command may replace it.
    oldFunction = dir.ReadBytes("SolkPara.csv");
    EXPECT_EQ(LoadEvalFunction(app, ui), "");
    // Clears the setup's log and event count so the tests see only the command's own.
    ui.log.clear();
    ui.processEventsCalls = 0;
  }
};

constexpr const char* kQuestion = "Ask[YesNoCancel,No,Question] TALO: 新しい評価関数を作成してよろしいですか";

TEST(SolkEvaFuncCalc, OnlyYesWithAnOpenFileComputes) {
  for (Answer a : {Answer::No, Answer::Cancel}) {
    SampleCommand c;
    ASSERT_TRUE(c.app.FileOpened);
    c.ui.answers = {a};
    SolkEvaFuncCalc(c.app, c.ui);
    // Declining leaves only the question: no log, no status window and no file change.
    EXPECT_EQ(c.ui.log, std::vector<std::string>{kQuestion});
    EXPECT_EQ(c.app.StatusLog, "");
    EXPECT_FALSE(c.app.StatusWinShown);
    EXPECT_EQ(c.dir.ReadBytes("SolkPara.csv"), c.oldFunction);
  }
  SampleCommand closed;
  closed.app.FileOpened = false;
  closed.ui.answers = {Answer::Yes};
  // With no file open the command returns without asking, even with a Yes answer ready.
  SolkEvaFuncCalc(closed.app, closed.ui);
  EXPECT_TRUE(closed.ui.log.empty());
  EXPECT_EQ(closed.dir.ReadBytes("SolkPara.csv"), closed.oldFunction);

  SampleCommand c;
  // A former status log must be replaced, not extended.
  c.app.StatusLog = "前の結果\r\n";
  c.ui.answers = {Answer::Yes};
  SolkEvaFuncCalc(c.app, c.ui);
  EXPECT_EQ(c.ui.log, std::vector<std::string>{kQuestion});
  EXPECT_TRUE(c.app.StatusWinShown);
  EXPECT_TRUE(c.app.StatusLog.starts_with("筋骨格系Ｚ得点： N=")) << c.app.StatusLog.substr(0, 200);
  EXPECT_NE(c.app.StatusLog.find("【補正スコア】"), std::string::npos);
  EXPECT_EQ(c.dir.ReadBytes("SolkPara.bak"), c.oldFunction);
  EvalFunction written;
  ASSERT_EQ(ParseEvalFunction(c.dir.ReadBytes("SolkPara.csv"), written), "");
  EXPECT_EQ(EvalFunctionText(written), EvalFunctionText(c.app.Solk.Eval));
  EXPECT_NE(c.dir.ReadBytes("SolkPara.csv"), c.oldFunction);
  // One check point per record in each of the five passes.
  EXPECT_EQ(c.ui.processEventsCalls, 5 * c.app.Doc.NEntRec);
}

TEST(SolkEvaFuncCalc, AbortLeavesTheOldFileAndClosesTheStatusWindow) {
  SampleCommand probe;
  const int n = probe.app.Doc.NEntRec;
  // More than 100 records are needed so that n + 7 falls inside the second pass.
  ASSERT_GT(n, 100);
  // Aborted in the first pass, in the category pass, in the last (check) pass.
  for (int at : {1, n + 7, 5 * n}) {
    SampleCommand c;
    const std::string before = EvalFunctionText(c.app.Solk.Eval);
    c.ui.answers = {Answer::Yes};
    c.ui.onProcessEvents = [&] {
      // Requesting the abort at call `at` must stop the run right after that record.
      if (c.ui.processEventsCalls == at) RequestAbort(c.app);
    };
    SolkEvaFuncCalc(c.app, c.ui);
    EXPECT_EQ(c.ui.processEventsCalls, at) << "stops after the current record";
    // An aborted run must close the status window and leave files and memory as they were.
    EXPECT_FALSE(c.app.StatusWinShown) << at;
    EXPECT_EQ(c.dir.ReadBytes("SolkPara.csv"), c.oldFunction) << at;
    EXPECT_FALSE(c.dir.Exists("SolkPara.bak")) << at;
    EXPECT_FALSE(c.dir.Exists("SolkPara.tmp")) << at;
    EXPECT_EQ(EvalFunctionText(c.app.Solk.Eval), before) << at;
  }
}

}  // namespace
}  // namespace talo
