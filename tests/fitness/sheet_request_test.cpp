/*
 * Tests BuildSolkSheets, which reads the sheet options as arguments and writes individual or
 * overall sheets into a ReportView. It returns an empty string on success or an error message
 * otherwise. The fixture copies SolkPara.csv into a temporary folder used as the program folder,
 * so the evaluation function is read from there.
 */
#include <gtest/gtest.h>

#include "fitness/SheetFixture.h"
#include "fitness/SheetRequest.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

namespace talo {
namespace {

// Five persons of departments 1 to 5 with the program folder's function.
struct Request : solktest::SheetApp {
  TempDir dir;
  FakeUi ui;
  Request() : SheetApp(5) {
    dir.CopyFromProgramDir("SolkPara.csv");
    app.ProgramDir = dir.Path();
    app.Doc.FileProperty.SystemName = "SOLK";
    app.Solk.CommentListLoaded = true;
    // Record r gets department r, sex 2, age 35 and a value in item 45, so each record has a test
    // 7 score.
    for (int r = 1; r <= 5; ++r) Set(r, 3, std::to_string(r)).Set(r, 5, "2").Set(r, 6, "35").Set(r, 45, "30");
  }
  std::string Build(bool overall, const std::vector<std::string>& options) {
    return BuildSolkSheets(app, ui, overall, options, doc);
  }
  ReportView doc;
};

TEST(SheetRequest, DefaultsAreThoseOfAFreshDialog) {
  Request r;
  ASSERT_EQ(r.Build(false, {}), "");
  EXPECT_EQ(r.doc.PageCount(), 5);
  EXPECT_EQ(r.app.Solk.OutputMode, 0);
  EXPECT_EQ(solktest::JoinedText(r.doc).find("３．筋骨格系体力"), std::string::npos);
  EXPECT_EQ(r.app.Solk.Eval.ViaHealth(1, 1), 0.25);  // the program folder's function was read
}

TEST(SheetRequest, OptionsAreTakenAsTheStartButtonTakesTheBoxes) {
  struct Case {
    bool overall;
    std::vector<std::string> options;
    int pages;
    std::string in;  // a text of the document
  };
  // A range of 0 to 99 still gives all five records; departments may be separated by a Japanese
  // comma and spaces, and an unknown department gives the no-data text on the usual two pages.
  const Case cases[] = {
      {false, {"--first", "2", "--last", "3"}, 2, "No. 3"},
      {false, {"--first", "0", "--last", "99"}, 5, "No. 5"},
      {false, {"--first", "", "--last", "1", "--detailed"}, 1, "４．持久力系体力についてのコメント"},
      {true, {"--depts", "1、 3"}, 2, "対象人数（人）： 2"},
      {true, {"--depts", "1,3", "--first", "2"}, 2, "対象部署コード：1,3"},
      {true, {"--detailed", "--simple"}, 2, "対象人数（人）： 5"},
      {true, {"--depts", "9"}, 2, "（当該データなし）"},
  };
  for (const Case& c : cases) {
    Request r;
    ASSERT_EQ(r.Build(c.overall, c.options), "") << c.options.size();
    EXPECT_EQ(r.doc.PageCount(), c.pages) << c.in;
    EXPECT_NE(solktest::JoinedText(r.doc).find(c.in), std::string::npos) << c.in;
  }
}

// Each refused call returns its message and writes no page; --depts is refused for individual
// sheets, and an option without its value is reported as unknown.
TEST(SheetRequest, RefusedOptions) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--first", "x"}, "設定エラー: レコード番号が数値ではありません [x]"},
      {{"--first", "4", "--last", "2"}, "設定エラー: 開始レコード（4）が終了レコード（2）より後ろにあります"},
      {{"--depts", "1"}, "不明な引数: --depts"},  // the individual sheets take every record
      {{"--last"}, "不明な引数: --last"},
      {{"--pages"}, "不明な引数: --pages"},
  };
  for (const auto& [options, error] : cases) {
    Request r;
    EXPECT_EQ(r.Build(false, options), error);
    EXPECT_EQ(r.doc.PageCount(), 0);
  }
  // A file whose system name is not SOLK is refused even without options.
  Request r;
  r.app.Doc.FileProperty.SystemName = "KEMBO";
  EXPECT_EQ(r.Build(true, {}), "SOLKのデータファイルではありません");
}

}  // namespace
}  // namespace talo
