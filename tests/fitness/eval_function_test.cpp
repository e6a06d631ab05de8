/*
 * Checks the evaluation-function CSV. ParseEvalFunction reads 216 numbers into an EvalFunction,
 * however they are split into lines, and returns an error text or an empty string.
 * EvalFunctionText writes them back in a fixed layout. LoadEvalFunction reads the program folder's
 * SolkPara.csv, and ResetEvalFunction copies SolkParaOrg.csv over it after asking. Each score kind
 * has two ViaHealth values and one FitnessConst; then each of 23 factors has a CatEffect for each
 * kind and each of 3 categories, giving 9 + 207 = 216. Failed loads and declined or failed resets
 * must leave memory and files unchanged.
 */
#include <gtest/gtest.h>

#include "fitness/EvalFunction.h"
#include "platform/Text.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"
#include "fitness/SolkFixtures.h"

namespace talo {
namespace {

using solktest::EvalNumbers;

struct Folder {
  TempDir dir;
  App app;
  FakeUi ui;
  // Only the program folder is set; each test writes the files it needs.
  Folder() { app.ProgramDir = dir.Path(); }
};

TEST(EvalFunction, LineBreaksDoNotMatter) {
  EvalFunction nine, three;
  // The 9-per-line and 3-per-line inputs must parse to the same function.
  ASSERT_EQ(ParseEvalFunction(EvalNumbers(9), nine), "");
  ASSERT_EQ(ParseEvalFunction(EvalNumbers(3), three), "");
  EXPECT_EQ(EvalFunctionText(nine), EvalFunctionText(three));
  // Order: per s ViaHealth(1), ViaHealth(2), FitnessConst; then per f, s, c.
  EXPECT_DOUBLE_EQ(three.ViaHealth(1, 1), 0.01);
  // The expectations show that the k-th number is k/100: ViaHealth(2,1) is the 2nd number and
  // FitnessConst(3) is the 9th.
  EXPECT_DOUBLE_EQ(three.ViaHealth(2, 1), 0.02);
  EXPECT_DOUBLE_EQ(three.FitnessConst(3), 0.09);
  EXPECT_DOUBLE_EQ(three.CatEffect(1, 1, 1), 0.10);
  // CatEffect(1,2,3) is number 9 + (2-1)×3 + 3 = 15, hence 0.15.
  EXPECT_DOUBLE_EQ(three.CatEffect(1, 2, 3), 0.15);
  // CatEffect(23,3,3) is the last number: 9 + 22×9 + 9 = 216.
  EXPECT_DOUBLE_EQ(three.CatEffect(23, 3, 3), 2.16);
}

TEST(EvalFunction, BlanksAndExponentsAreAccepted) {
  // The hand-written first line supplies 3 values and the fixture the other 213, again 216 in all.
  std::string text = "  1.5E-03 ,-2e1, .5\n" + EvalNumbers(9, 213);
  EvalFunction f;
  ASSERT_EQ(ParseEvalFunction(text, f), "");
  EXPECT_DOUBLE_EQ(f.ViaHealth(1, 1), 0.0015);
  EXPECT_DOUBLE_EQ(f.ViaHealth(2, 1), -20);
  EXPECT_DOUBLE_EQ(f.FitnessConst(1), 0.5);
}

TEST(EvalFunction, WriterLayout) {
  EvalFunction f;
  f.ViaHealth(1, 1) = 0.25;
  f.ViaHealth(2, 1) = -0.5;
  f.FitnessConst(1) = 52.125;
  f.CatEffect(1, 1, 2) = -1.5e-5;
  f.CatEffect(1, 3, 3) = 1.0 / 3;
  std::vector<std::string> lines = SplitLines(EvalFunctionText(f));
  // There are 3 lines of per-kind values, then 23 factor lines of 9 values each.
  ASSERT_EQ(lines.size(), 26u);
  // A non-negative value gets a leading blank where a minus would go. A leading zero is dropped,
  // and every value is followed by a blank.
  EXPECT_EQ(lines[0], " .25 ,-.5 , 52.125 ");
  EXPECT_EQ(lines[1], " 0 , 0 , 0 ");
  // Factor lines go kind by kind, with categories inside each kind, so (1,2) is the 2nd value and
  // (3,3) the 9th. Small values take a two-digit E exponent, and 1/3 shows 15 significant digits.
  EXPECT_EQ(lines[3], " 0 ,-1.5E-05 , 0 , 0 , 0 , 0 , 0 , 0 , .333333333333333 ");
  // Lines end in CRLF.
  EXPECT_NE(EvalFunctionText(f).find("\r\n"), std::string::npos);
}

TEST(EvalFunction, DeliveredFunctionIsPlausibleAndInTheWriterLayout) {
  TempDir dir;
  dir.CopyFromProgramDir("SolkParaOrg.csv");
  dir.CopyFromProgramDir("SolkPara.csv");
  // The shipped current function must still equal the shipped original.
  EXPECT_EQ(dir.ReadBytes("SolkPara.csv"), dir.ReadBytes("SolkParaOrg.csv"));
  TextFile file = ReadCp932File(dir.File("SolkParaOrg.csv"));
  ASSERT_TRUE(file.ok);
  EvalFunction f;
  ASSERT_EQ(ParseEvalFunction(file.text, f), "");
  // Parsing and then writing the shipped file must reproduce its text exactly.
  EXPECT_EQ(EvalFunctionText(f), file.text);
  for (int s = 1; s <= 3; ++s) {
    for (int a = 1; a <= 2; ++a) {
      EXPECT_GT(f.ViaHealth(a, s), 0);
      EXPECT_LT(f.ViaHealth(a, s), 1);
    }
    EXPECT_GT(f.CatEffect(23, s, 1), 0);  // weekly exercise helps
    EXPECT_EQ(f.CatEffect(23, s, 2), 0);  // the reference
    EXPECT_EQ(f.CatEffect(1, s, 1), 0);
    EXPECT_LT(f.CatEffect(1, s, 2), 0);   // smoking
    EXPECT_EQ(f.CatEffect(1, s, 3), 0);   // no third category
  }
}

TEST(EvalFunction, LoadKeepsTheFormerFunctionOnFailure) {
  struct Case {
    const char* what;
    std::string text;  // nullptr-like empty: no file at all
    std::string message;
  };
  // Each case gives the file text, or none, and a part of the message the load must return.
  const Case cases[] = {
      {"missing", "", "SOLK評価関数ファイルが存在しません！"},
      {"215 numbers", EvalNumbers(9, 215), "25行目: 数値が215個しかありません"},
      {"a word", "0.1,0.2,0.3\n0.1,abc,0.3\n" + EvalNumbers(9, 210), "2行目: 5番目の値 [abc] が数値ではありません"},
      {"an empty field", "0.1,,0.3\n" + EvalNumbers(9, 213), "1行目: 2番目の値 [] が数値ではありません"},
      // Scores are computed in single precision: larger values give no score.
      {"beyond single precision", "0.1,0.2,0.3\n0.1,0.2,1e308\n" + EvalNumbers(9, 210),
       "2行目: 6番目の値 [1e308] が大きすぎます"},
      {"negative beyond", "0.1,0.2,0.3\n-3.5e38,0.2,0.3\n" + EvalNumbers(9, 210),
       "2行目: 4番目の値 [-3.5e38] が大きすぎます"},
      {"a long field", "0.1," + std::string(100000, '7') + "x,0.3\n" + EvalNumbers(9, 213),
       "1行目: 2番目の値 [" + std::string(40, '7') + "…] が数値ではありません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folder folder;
    if (!c.text.empty()) folder.dir.WriteCp932("SolkPara.csv", c.text);
    // This marker value must survive every failed load and is checked at the end.
    folder.app.Solk.Eval.CatEffect(5, 2, 1) = -7.5;
    std::string result = LoadEvalFunction(folder.app, folder.ui);
    EXPECT_NE(result.find(c.message), std::string::npos) << result;
    ASSERT_EQ(folder.ui.log.size(), 1u);
    // The warning shown is the returned text after a fixed prefix.
    EXPECT_EQ(folder.ui.log[0], "Message[Warning] SOLK評価関数読み込みエラー: " + result);
    // Only the cases that wrote a file check that the message names its path.
    if (!c.text.empty()) {
      EXPECT_NE(result.find(folder.dir.File("SolkPara.csv")), std::string::npos);
    }
    EXPECT_EQ(folder.app.Solk.Eval.CatEffect(5, 2, 1), -7.5);
  }
}

TEST(EvalFunction, LoadReplacesTheFunction) {
  Folder folder;
  folder.dir.WriteCp932("SolkPara.csv", EvalNumbers(3));
  // Success returns an empty string and shows nothing.
  EXPECT_EQ(LoadEvalFunction(folder.app, folder.ui), "");
  EXPECT_TRUE(folder.ui.log.empty());
  // The last of the 216 numbers, 2.16, is now in memory.
  EXPECT_DOUBLE_EQ(folder.app.Solk.Eval.CatEffect(23, 3, 3), 2.16);
}

constexpr const char* kResetQuestion =
    "Ask[YesNoCancel,No,Question] TALO: 現在の評価関数を初期評価関数に戻してよろしいですか";

TEST(EvalFunctionReset, OnlyYesTouchesFiles) {
  for (Answer answer : {Answer::No, Answer::Cancel}) {
    Folder folder;
    folder.dir.WriteCp932("SolkParaOrg.csv", EvalNumbers(9));
    folder.dir.WriteCp932("SolkPara.csv", EvalNumbers(3));
    const std::string current = folder.dir.ReadBytes("SolkPara.csv");
    folder.ui.answers.push_back(answer);
    // Answering No or Cancel must leave the current file as it was and create neither the backup
    // nor the temporary file.
    ResetEvalFunction(folder.app, folder.ui);
    EXPECT_EQ(folder.ui.log, std::vector<std::string>{kResetQuestion});
    EXPECT_EQ(folder.dir.ReadBytes("SolkPara.csv"), current);
    EXPECT_FALSE(folder.dir.Exists("SolkPara.bak"));
    EXPECT_FALSE(folder.dir.Exists("SolkPara.tmp"));
  }
}

TEST(EvalFunctionReset, TwiceLeavesTheDeliveredFunctionInBothFiles) {
  Folder folder;
  folder.dir.CopyFromProgramDir("SolkParaOrg.csv");
  folder.dir.WriteCp932("SolkPara.csv", EvalNumbers(3));
  folder.dir.WriteCp932("SolkPara.bak", "old backup");
  const std::string fitted = folder.dir.ReadBytes("SolkPara.csv");
  const std::string delivered = folder.dir.ReadBytes("SolkParaOrg.csv");

  folder.ui.answers = {Answer::Yes, Answer::Yes};
  // The first confirmed reset moves the fitted function into SolkPara.bak, replacing the older
  // backup, and puts the delivered bytes in SolkPara.csv.
  ResetEvalFunction(folder.app, folder.ui);
  EXPECT_EQ(folder.dir.ReadBytes("SolkPara.csv"), delivered);
  EXPECT_EQ(folder.dir.ReadBytes("SolkPara.bak"), fitted);
  EXPECT_FALSE(folder.dir.Exists("SolkPara.tmp"));

  // The second reset backs up that delivered copy, so all three files end up equal.
  ResetEvalFunction(folder.app, folder.ui);
  EXPECT_EQ(folder.dir.ReadBytes("SolkPara.csv"), delivered);
  EXPECT_EQ(folder.dir.ReadBytes("SolkPara.bak"), delivered);
  EXPECT_EQ(folder.dir.ReadBytes("SolkParaOrg.csv"), delivered);
  EXPECT_EQ(folder.ui.log, (std::vector<std::string>{kResetQuestion, kResetQuestion}));
}

TEST(EvalFunctionReset, WorksWithoutACurrentFile) {
  Folder folder;
  folder.dir.WriteCp932("SolkParaOrg.csv", EvalNumbers(9));
  folder.ui.answers = {Answer::Yes};
  // With no current file there is nothing to back up, so no backup file appears.
  ResetEvalFunction(folder.app, folder.ui);
  EXPECT_EQ(folder.dir.ReadBytes("SolkPara.csv"), folder.dir.ReadBytes("SolkParaOrg.csv"));
  EXPECT_FALSE(folder.dir.Exists("SolkPara.bak"));
}

TEST(EvalFunctionReset, AnUnusableDeliveredFileTouchesNothing) {
  for (bool present : {false, true}) {
    SCOPED_TRACE(present);
    Folder folder;
    // An original with only 100 numbers is present but unreadable; the other pass has no original
    // at all.
    if (present) folder.dir.WriteCp932("SolkParaOrg.csv", EvalNumbers(9, 100));
    folder.dir.WriteCp932("SolkPara.csv", EvalNumbers(3));
    folder.dir.WriteCp932("SolkPara.bak", "backup");
    const std::string current = folder.dir.ReadBytes("SolkPara.csv");
    folder.ui.answers = {Answer::Yes};
    ResetEvalFunction(folder.app, folder.ui);
    // The log holds the question and then the warning naming the original's path.
    ASSERT_EQ(folder.ui.log.size(), 2u);
    EXPECT_EQ(folder.ui.log[1].rfind(present ? "Message[Warning] SOLKシステムエラー: 初期評価関数ファイルが読み込めません\n"
                                             : "Message[Warning] SOLKシステムエラー: 初期評価関数ファイルが存在しません\n",
                                     0),
              0u)
        << folder.ui.log[1];
    EXPECT_NE(folder.ui.log[1].find(folder.dir.File("SolkParaOrg.csv")), std::string::npos);
    EXPECT_EQ(folder.dir.ReadBytes("SolkPara.csv"), current);
    EXPECT_EQ(folder.dir.ReadBytes("SolkPara.bak"), "backup");
    EXPECT_FALSE(folder.dir.Exists("SolkPara.tmp"));
  }
}

}  // namespace
}  // namespace talo
