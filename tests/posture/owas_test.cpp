#include <gtest/gtest.h>

#include "posture/Owas.h"

namespace talo {
namespace {

// A table whose entry for (back, arms, legs, load) is distinct enough to
// show which entry was read: category = (back + arms + legs + load) % 4 + 1.
App AppWithTable() {
  App app;
  app.Doc.FileProperty.SystemName = "KEMBO";
  for (int b = 1; b <= 4; ++b)
    for (int a = 1; a <= 3; ++a)
      for (int l = 1; l <= 7; ++l)
        for (int w = 1; w <= 3; ++w)
          app.Kembo.AcTable[static_cast<std::size_t>(AcTableIndex(b, a, l, w))] = (b + a + l + w) % 4 + 1;
  app.Kembo.AcTableLoaded = true;
  app.Doc.ItemTable[2].Missing = "-";
  return app;
}

TEST(JudgeAc, ReadsTheEntryOfTheFourCodes) {
  App app = AppWithTable();
  EXPECT_EQ(JudgeAc(app.Kembo, "1", "1", "1", "1"), "1");
  EXPECT_EQ(JudgeAc(app.Kembo, "4", "3", "7", "3"), "2");
  EXPECT_EQ(JudgeAc(app.Kembo, "2", "3", "5", "1"), "4");
  EXPECT_EQ(JudgeAc(app.Kembo, PostureCode{"2", "3", "5", "1", "9"}), "4");  // the work code plays no part
}

// The missing-value text or an empty cell in any one of items 2 to 5: no
// category, and the tablet's code text shows none.
TEST(JudgeAc, AMissingOrEmptyPartInAnyPositionGivesNoCategory) {
  App app = AppWithTable();
  for (int part = 0; part < 4; ++part) {
    for (const char* absent : {"-", ""}) {
      std::string v[4] = {"2", "3", "5", "1"};
      v[part] = absent;
      const PostureCode code{v[0], v[1], v[2], v[3], ""};
      EXPECT_EQ(JudgeAc(app.Kembo, code), "") << part << " [" << absent << "]";
      EXPECT_EQ(PostureCodeText(app, code).find("AC"), std::string::npos) << part << " [" << absent << "]";
    }
  }
}

TEST(JudgeAc, NumbersCountByValue) {
  App app = AppWithTable();
  const std::string back3 = JudgeAc(app.Kembo, "3", "1", "2", "1");
  ASSERT_FALSE(back3.empty());
  for (const char* back : {" 3", "3.0", "3 ", "+3", "3.", "0.3e1"}) EXPECT_EQ(JudgeAc(app.Kembo, back, "1", "2", "1"), back3) << back;
}

TEST(JudgeAc, InvalidCodesGiveNoCategory) {
  App app = AppWithTable();
  struct Case {
    const char *back, *arms, *legs, *load;
  };
  const Case cases[] = {
      {"2", "5", "1", "1"},   // arms 5 does not exist
      {"2", "1", "1", "0"},   // load 0
      {"5", "1", "1", "1"},   {"1", "4", "1", "1"}, {"1", "1", "8", "1"}, {"1", "1", "1", "4"},
      {"-", "1", "1", "1"},   // the missing-value text
      {"1", "", "1", "1"},    // an empty cell
      {"1", "1", "2.5", "1"}, {"1", "1", "-1", "1"}, {"1", "1", "1", "１"},  // full-width digit
      {"1", "1", "1", "1a"},  {"1", "1", "1", "nan"}, {"inf", "1", "1", "1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JudgeAc(app.Kembo, c.back, c.arms, c.legs, c.load), "")
        << c.back << "/" << c.arms << "/" << c.legs << "/" << c.load;
}

TEST(JudgeAc, TableNeverLoadedJudgesNothing) {
  App app;
  EXPECT_EQ(JudgeAc(app.Kembo, "1", "1", "1", "1"), "");
}

TEST(PostureCodeText, DigitsWorkCodeAndCategory) {
  App app = AppWithTable();
  app.Kembo.AcTable[static_cast<std::size_t>(AcTableIndex(1, 2, 3, 1))] = 3;
  app.Doc.ItemTable[7].NCode = 5;
  struct Case {
    PostureCode code;
    const char* expected;
  };
  const Case withWork[] = {
      {{"1", "2", "3", "1", "4"}, "1231-4: AC3"},
      {{"1", "0", "0", "3", ""}, "1･･3-･"},
      {{"1", "", "", "3", ""}, "1･･3-･"},
      {{"-", "-", "-", "-", "-"}, "････--"},      // missing-value texts show as dots
      {{" 1", "2", "3", "1", "2"}, "･231-2: AC3"},  // not exactly a digit, but judged by value
      {{"4", "4", "8", "4", "A1"}, "4･･･-A1"},
  };
  for (const Case& c : withWork) EXPECT_EQ(PostureCodeText(app, c.code), c.expected) << c.expected;

  app.Doc.ItemTable[7].NCode = 0;  // no work codes: nothing after the digits but the category
  EXPECT_EQ(PostureCodeText(app, {"1", "2", "3", "1", "4"}), "1231: AC3");
  EXPECT_EQ(PostureCodeText(app, {"1", "0", "0", "3", ""}), "1･･3");
}

}  // namespace
}  // namespace talo
