/*
 * Tests how one fitness record is scored: the reference curves, how trial cells become test
 * values, and the per-test and per-kind scores. It also covers the questionnaire and body mass
 * index categories, effect sums, improved scores and the CSV line. Each test fills cells of row 1
 * by item number through a Person and checks the PersonResult, whose optional fields stay empty
 * where nothing could be computed. Tests run from 1 to 7, kinds from 1 to 3 and factors from 1 to
 * 23.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <map>

#include "fitness/ScoreRecord.h"
#include "fitness/ScoresCsv.h"

namespace talo {
namespace {

// One SOLK record in row 1 of the grid; factor groups as in the delivered
// list (1-9 and 13 health, 10-12 and 14-19 work, 20-23 exercise).
struct Person {
  App app;
  // Row 1 holds the single entered record, with item columns up to 46 in these tests; every factor
  // gets its group before scoring, so effects are summed into the group the comment gives.
  Person() {
    app.Doc.Cells.SetRows(3);
    app.Doc.Cells.SetCols(49);
    app.Doc.NEntRec = 1;
    for (int f = 1; f <= 23; ++f)
      app.Solk.Comments.FactorGroup(f) = f >= 20 ? Exercise : (f >= 10 && f != 13) ? Work : Health;
  }
  Person& Set(int item, const std::string& text) {
    app.Doc.Cells.SetText(1, item, text);
    return *this;
  }
  // Item 5 is sex and item 6 age; sex 1 at 40 lies inside the reference curves, so scores are
  // computed.
  Person& Man40() { return Set(5, "1").Set(6, "40"); }
  PersonResult Score() const { return ScoreRecord(app, 1); }
};

// Both curves take test, sex and age and return an empty optional outside their domain: ages 10
// and 100 are inside while 9.5 and 100.5 are not, sex must be 1 or 2, and test 8 has none.
TEST(RefCurves, DomainAndValues) {
  EXPECT_NEAR(*RefMean(1, 1, 40), 46.1376, 5e-5);
  EXPECT_NEAR(*RefSd(1, 1, 40), 7.1179, 5e-5);
  EXPECT_NEAR(*RefMean(5, 1, 40), 1.37386, 5e-5);  // log10 seconds
  EXPECT_TRUE(RefMean(7, 2, 10));
  EXPECT_TRUE(RefSd(7, 2, 100));
  EXPECT_FALSE(RefMean(1, 1, 9.5));
  EXPECT_FALSE(RefMean(1, 1, 100.5));
  EXPECT_FALSE(RefSd(1, 3, 40));
  EXPECT_FALSE(RefSd(1, 0, 40));
  EXPECT_FALSE(RefMean(8, 1, 40));
  // The deviation curve is taken as an absolute value: female sit-ups at 10
  // evaluate negative before it.
  EXPECT_GT(*RefSd(3, 2, 10), 0);
}

// The best of items 29 and 30 (50) is averaged with item 31 (44) to give 47; the score agrees
// within 1e-3 with 50 + 10 × (47 − 46.1376) / 7.1179.
TEST(ScoreRecord, GripOfAManOf40) {
  Person p;
  p.Man40().Set(29, "48").Set(30, "50").Set(31, "44");
  PersonResult r = p.Score();
  EXPECT_EQ(r.MeasureValue[1], 47.0);
  ASSERT_TRUE(r.MeasureScore[1]);
  EXPECT_NEAR(*r.MeasureScore[1], 51.2115, 1e-3);
  // Only test 1 scored: it is the musculoskeletal and the overall score.
  EXPECT_EQ(r.KindScore[Musculoskeletal], r.MeasureScore[1]);
  EXPECT_EQ(r.KindScore[Overall], r.MeasureScore[1]);
  EXPECT_FALSE(r.KindScore[Endurance]);
}

// Items 29 to 32 feed test 1, 33 and 34 test 2, 35 test 3, 36 and 37 test 4, 38 and 39 test 5, 40
// to 43 test 6 and 45 test 7.
TEST(ScoreRecord, TrialsAreCombinedAndRoundedToEven) {
  struct Case {
    std::map<int, std::string> cells;
    int test;
    std::optional<double> value;
  };
  // For test 1 the best of items 29 and 30 is averaged with the best of 31 and 32, so 44 and 45
  // give 44.5 and then the even 44; an unparsable text is dropped like an empty cell.
  const Case cases[] = {
      {{{29, "44"}, {31, "45"}}, 1, 44},                    // (44 + 45) / 2 = 44.5
      {{{30, "45"}, {32, "46"}}, 1, 46},                    // 45.5
      {{{32, "39.4"}}, 1, 39},                              // one best only
      {{}, 1, std::nullopt},
      {{{33, "120.5"}, {34, "118"}}, 2, 120},               // best 120.5
      {{{34, "121.5"}}, 2, 122},
      {{{35, "23"}}, 3, 23},                                // as it is
      {{{36, "12.5"}, {37, "-3"}}, 4, 12},
      {{{38, "0.4"}, {39, "0.4"}}, 5, 0},
      {{{40, "350"}, {42, "360"}}, 6, 355},                 // mean of those present
      {{{40, "350"}, {41, "351"}}, 6, 350},                 // 350.5
      {{{41, "abc"}, {43, "300"}}, 6, 300},                 // a word is missing
      {{{29, "1e39"}, {30, "48"}}, 1, 48},                  // beyond single precision: missing
      {{{45, "38.5"}}, 7, 38.5},
  };
  for (const Case& c : cases) {
    Person p;
    p.Man40();
    for (auto& [item, text] : c.cells) p.Set(item, text);
    PersonResult r = p.Score();
    SCOPED_TRACE(c.test);
    EXPECT_EQ(r.MeasureValue[static_cast<std::size_t>(c.test)], c.value);
  }
}

// The reference for test 5 is in log10 seconds; 0.4 and 0.4 round to a value of 0, which has no
// logarithm, so the value stays but the score is empty.
TEST(ScoreRecord, OneLegStandIsScoredInLog10) {
  Person p;
  p.Man40().Set(38, "30").Set(39, "12");
  EXPECT_NEAR(*p.Score().MeasureScore[5], 52.183, 1e-3);
  // Rounded to 0 seconds: no score.
  Person q;
  q.Man40().Set(38, "0.4").Set(39, "0.4");
  EXPECT_FALSE(q.Score().MeasureScore[5]);
}

// Test 6 is a time, so a time below the reference mean scores above 50; with only tests 5 and 6
// the overall score is their plain mean and no musculoskeletal score is formed.
TEST(ScoreRecord, KindScoresFromThePresentTests) {
  Person p;
  p.Man40().Set(40, "350").Set(42, "360").Set(38, "30");  // tests 5 and 6
  PersonResult r = p.Score();
  ASSERT_TRUE(r.MeasureScore[5] && r.MeasureScore[6]);
  // A shorter time than the reference mean scores above 50.
  EXPECT_GT(*r.MeasureScore[6], 50);
  EXPECT_DOUBLE_EQ(*r.KindScore[Overall], (*r.MeasureScore[5] + *r.MeasureScore[6]) / 2);
  EXPECT_FALSE(r.KindScore[Musculoskeletal]);

  Person q;
  q.Man40().Set(45, "40");  // test 7 only
  r = q.Score();
  EXPECT_EQ(r.KindScore[Overall], r.KindScore[Endurance]);
  EXPECT_EQ(r.KindScore[Endurance], r.MeasureScore[7]);

  // Test 7 weighs as much as the six others together.
  Person both;
  both.Man40().Set(29, "48").Set(30, "50").Set(31, "44").Set(35, "20").Set(45, "40");
  r = both.Score();
  // Overall is the mean of two halves: the mean of the present tests among 1 to 6 (here 1 and 3)
  // and the test 7 score.
  EXPECT_DOUBLE_EQ(*r.KindScore[Overall], ((*r.MeasureScore[1] + *r.MeasureScore[3]) / 2 + *r.MeasureScore[7]) / 2);
  EXPECT_DOUBLE_EQ(*r.KindScore[Musculoskeletal], (*r.MeasureScore[1] + *r.MeasureScore[3]) / 2);
}

// A missing sex or age, sex 3, ages 9 and 101 and a non-numeric sex all leave every score empty,
// while the measured value and the questionnaire category are still filled.
TEST(ScoreRecord, NoReferenceLeavesEveryScoreMissing) {
  const std::pair<const char*, const char*> people[] = {{"", "40"}, {"1", ""}, {"3", "40"},
                                                         {"2", "9"},  {"2", "101"}, {"男", "40"}};
  for (auto [sex, age] : people) {
    SCOPED_TRACE(std::string(sex) + "/" + age);
    Person p;
    p.Set(5, sex).Set(6, age).Set(29, "40").Set(45, "40").Set(4, "2");
    PersonResult r = p.Score();
    EXPECT_EQ(r.MeasureValue[1], 40.0);
    for (int m = 1; m <= 7; ++m) EXPECT_FALSE(r.MeasureScore[static_cast<std::size_t>(m)]);
    for (int s = 1; s <= 3; ++s) {
      EXPECT_FALSE(r.KindScore[static_cast<std::size_t>(s)]);
      EXPECT_FALSE(r.ImprovedScore[static_cast<std::size_t>(s)]);
    }
    EXPECT_EQ(r.FactorCat[1], 2);  // the questionnaire is still read
  }
  Person edge;
  edge.Set(5, "2").Set(6, "100").Set(45, "20");
  EXPECT_TRUE(edge.Score().MeasureScore[7]);
}

// Choice items reject answers outside their choices and fractions such as 1.5, but accept
// surrounding spaces and 2.0; numeric items 16 to 19 fall into classes 1 to 3, with class 2
// starting at 8, 30, 1 and 5 respectively.
TEST(ScoreRecord, QuestionnaireCategories) {
  struct Case {
    int item;
    const char* text;
    int factor;
    std::optional<int> cat;
  };
  const Case cases[] = {
      {4, "2", 1, 2},     {4, "3", 1, std::nullopt},  {4, "2.0", 1, 2},  {4, " 1 ", 1, 1},
      {9, "1.5", 3, std::nullopt}, {9, "4", 3, std::nullopt}, {9, "3", 3, 3}, {9, "0", 3, std::nullopt},
      {10, "3", 4, std::nullopt},  {15, "2", 9, 2},  {20, "1", 14, 1}, {27, "3", 21, 3},
      {28, "3", 22, std::nullopt}, {28, "2", 22, 2}, {46, "1", 23, 1}, {46, "3", 23, std::nullopt},
      {16, "7.9", 10, 1}, {16, "8", 10, 2}, {16, "10", 10, 3},
      {17, "29", 11, 1},  {17, "30", 11, 2}, {17, "90", 11, 3},
      {18, "0", 12, 1},   {18, "1", 12, 2},  {18, "5", 12, 3},
      {19, "4.5", 13, 1}, {19, "5", 13, 2},  {19, "7", 13, 3}, {19, "", 13, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " [" + c.text + "]");
    Person p;
    p.Set(c.item, c.text);
    EXPECT_EQ(p.Score().FactorCat[static_cast<std::size_t>(c.factor)], c.cat);
  }
}

// Factor 2 comes from item 7 in centimetres and item 8 in kilograms: at 200 cm, 83.9 kg gives
// 20.975 (class 1), 84 gives 21 (class 2) and 100 gives 25 (class 3).
TEST(ScoreRecord, BodyMassIndexClasses) {
  struct Case {
    const char* height;
    const char* weight;
    std::optional<int> cat;
  };
  const Case cases[] = {{"200", "84", 2},   {"200", "83.9", 1}, {"200", "100", 3},
                        {"200", "99.9", 2}, {"0", "60", std::nullopt}, {"170", "", std::nullopt},
                        // Exactly 25 although 64 / 1.6^2 comes out below 25 in double.
                        {"160", "64", 3},   {"160", "63.9", 2}, {"150", "56.25", 3},
                        {"170", "1e39", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.height) + "/" + c.weight);
    Person p;
    p.Set(7, c.height).Set(8, c.weight);
    EXPECT_EQ(p.Score().FactorCat[2], c.cat);
  }
}

// CatEffect is indexed by factor, kind and category; the answers select factors 1, 3, 14, 10 and
// 20, so health sums −1 + 0.5 and work −2 − 0.25, and only the negative effects enter
// NegEffectSum.
TEST(ScoreRecord, EffectSumsPerGroup) {
  Person p;
  EvalFunction& ef = p.app.Solk.Eval;
  ef.CatEffect(1, 1, 2) = -1.0;   // health
  ef.CatEffect(3, 1, 3) = 0.5;    // health, helps
  ef.CatEffect(14, 1, 2) = -2.0;  // work
  ef.CatEffect(10, 1, 3) = -0.25; // work, from hours
  ef.CatEffect(20, 1, 1) = 0;     // exercise, reference
  p.Set(4, "2").Set(9, "3").Set(20, "2").Set(16, "11").Set(26, "1");
  PersonResult r = p.Score();
  EXPECT_DOUBLE_EQ(r.EffectSum[Health][1], -0.5);
  EXPECT_EQ(r.EffectCount[Health][1], 2);
  EXPECT_DOUBLE_EQ(r.NegEffectSum[Health][1], -1.0);
  EXPECT_DOUBLE_EQ(r.EffectSum[Work][1], -2.25);
  EXPECT_EQ(r.EffectCount[Work][1], 2);
  EXPECT_EQ(r.EffectCount[Exercise][1], 1);
  EXPECT_DOUBLE_EQ(r.NegEffectSum[Exercise][1], 0);
  EXPECT_EQ(r.EffectCount[Health][2], 2);  // counted for every kind
}

// The positive effect of factor 23 category 1 is added to the kind score, and the negative effects
// are taken back.
TEST(ScoreRecord, ImprovedScore) {
  // No negative effects: the benefit of weekly exercise is added whatever
  // the person's own answer.
  for (const char* exercise : {"1", "2", ""}) {
    Person p;
    p.Man40().Set(45, "40").Set(46, exercise);
    for (int s = 1; s <= 3; ++s) p.app.Solk.Eval.CatEffect(23, s, 1) = 1.8;
    PersonResult r = p.Score();
    EXPECT_DOUBLE_EQ(*r.ImprovedScore[Endurance], *r.KindScore[Endurance] + 1.8);
    EXPECT_FALSE(r.ImprovedScore[Musculoskeletal]);
  }
  // Health deficit net of what work and exercise explain.
  Person p;
  p.Man40().Set(45, "40").Set(4, "2").Set(20, "2").Set(26, "3");
  EvalFunction& ef = p.app.Solk.Eval;
  ef.ViaHealth(1, 2) = 0.5;
  ef.ViaHealth(2, 2) = 0.25;
  ef.CatEffect(1, 2, 2) = -3;   // N1
  ef.CatEffect(14, 2, 2) = -2;  // N2
  ef.CatEffect(20, 2, 3) = -4;  // N3
  ef.CatEffect(23, 2, 1) = -1;  // not a benefit: not added
  PersonResult r = p.Score();
  // N1 − 0.5·N2 − 0.25·N3 = −3 + 1 + 1 = −1, so the expected increase is 2 + 4 + 1 = 7.
  const double h = -3 - 0.5 * -2 - 0.25 * -4;  // -1
  EXPECT_DOUBLE_EQ(*r.ImprovedScore[Endurance], *r.KindScore[Endurance] + 2 + 4 - h);
}

TEST(ScoresCsv, HeaderAndFields) {
  const std::string header = ScoresCsvHeader();
  EXPECT_EQ(header.substr(0, 30), "No,MeasureValue1,MeasureValue2");
  EXPECT_NE(header.find(",MeasureValue7,MeasureScore1,"), std::string::npos);
  EXPECT_NE(header.find(",KindScore3,ImprovedScore1,"), std::string::npos);
  EXPECT_EQ(header.substr(header.size() - 23), "FactorCat22,FactorCat23");
  // There are 44 columns: No, then seven MeasureValue, seven MeasureScore, three KindScore, three
  // ImprovedScore and 23 FactorCat.
  EXPECT_EQ(std::count(header.begin(), header.end(), ','), 43);

  Person p;
  p.Man40().Set(29, "48").Set(30, "50").Set(31, "44").Set(45, "38.3").Set(4, "2").Set(46, "1");
  const std::string line = ScoresCsvLine(12, p.Score());
  // Values as typed, scores with at least 6 significant digits, empty
  // fields for what is missing.
  EXPECT_EQ(line.substr(0, 19), "12,47,,,,,,38.3,51.");
  EXPECT_NE(line.find(",51.21154"), std::string::npos) << line;
  std::vector<std::string> fields;
  for (std::size_t from = 0, comma; ; from = comma + 1) {
    comma = line.find(',', from);
    fields.push_back(line.substr(from, comma - from));
    if (comma == std::string::npos) break;
  }
  // Field 0 is No, 1 to 7 are the values, 8 to 14 the scores, 15 to 17 the kind scores, 18 to 20
  // the improved scores and 21 to 43 the factor categories.
  ASSERT_EQ(fields.size(), 44u);
  EXPECT_EQ(fields[15], fields[8]);  // musculoskeletal: test 1 alone
  EXPECT_EQ(fields[21], "2");        // FactorCat1
  EXPECT_EQ(fields[22], "");         // FactorCat2: no height and weight
  EXPECT_EQ(fields[43], "1");        // FactorCat23
}

// Exact halves go to the even neighbour, −2.5 included; values just off the half round normally.
TEST(RoundHalfEven, Halves) {
  EXPECT_EQ(RoundHalfEven(44.5), 44);
  EXPECT_EQ(RoundHalfEven(45.5), 46);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(2.4999), 2);
  EXPECT_EQ(RoundHalfEven(2.5001), 3);
}

}  // namespace
}  // namespace talo
