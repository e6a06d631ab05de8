/*
 * Checks the per-person fitness sheet. BuildPersonPoints collects a person's negative category
 * effects into lists by score kind and factor group, and SortPoints orders each list largest loss
 * first. WriteIndividualSheet draws one page into a ReportView from the scores, the test values
 * and those lists; the tests find its texts and bars by position. WriteIndividualSheets scores and
 * draws a range of grid records, one page each, and stops on an abort request. Positions are
 * offsets from kX0 and kY0.
 */
#include <gtest/gtest.h>

#include "fitness/IndividualSheet.h"
#include "fitness/SheetFixture.h"
#include "support/FakeUi.h"

namespace talo {
namespace {

using solktest::Bars;
using solktest::JoinedText;
using solktest::SheetApp;
using solktest::TextAt;
using solktest::Texts;

// Origin of a sheet on its page: the left margin, below the header line
// and one empty line.
constexpr double kX0 = 1440, kY0 = 1440 + 2 * 240;

// Builds a sheet for one record with a fixed name and ID, which the head-row test expects to see
// printed.
PersonSheet Sheet(int record = 1) {
  PersonSheet p;
  p.record = record;
  p.name = "山田 太郎";
  p.id = "A-01";
  return p;
}

// Each call draws into its own new document and ends it, so page counts and texts come from this
// one sheet.
ReportView Draw(const SheetApp& s, const PersonSheet& p, bool detailed) {
  ReportView doc;
  StartSheetDocument(doc);
  WriteIndividualSheet(doc, s.app.Solk, p, detailed);
  doc.EndDoc();
  return doc;
}

TEST(PersonPoints, NegativeEffectsByGroupLargestLossFirst) {
  SheetApp s;
  s.Effect(1, 2, -1.0).Effect(3, 2, -2.5).Effect(5, 2, 0.4).Effect(10, 2, -0.5).Effect(22, 2, -0.7);
  PersonResult r;
  for (int f : {1, 3, 5, 10, 22}) r.FactorCat[static_cast<std::size_t>(f)] = 2;
  r.FactorCat[7] = 1;  // the reference answer has no effect
  PersonPoints p = BuildPersonPoints(r, s.app.Solk);
  // Only losses are listed: factor 5's positive effect is left out. Kind 3's health list puts
  // factor 3 before factor 1 because -2.5 is the larger loss.
  ASSERT_EQ(p.At(3, Health).size(), 2u);
  EXPECT_EQ(p.At(3, Health)[0].f, 3);
  EXPECT_EQ(p.At(3, Health)[1].f, 1);
  ASSERT_EQ(p.At(1, Work).size(), 1u);
  // Each point carries factor f, category c and effect e.
  EXPECT_EQ(p.At(1, Work)[0].e, -0.5);
  ASSERT_EQ(p.At(2, Exercise).size(), 1u);
  EXPECT_EQ(p.At(2, Exercise)[0].c, 2);
}

TEST(PersonPoints, ExchangeSortOrdersEqualEffectsAsTheSheetsDo) {
  // The exchange sort is not stable: with (-1 a), (-2), (-1 b) the first
  // pass brings -2 to the front and leaves b before a.
  PointList list = {{1, 2, -1.0}, {2, 2, -2.0}, {3, 2, -1.0}};
  SortPoints(list);
  EXPECT_EQ(list[0].f, 2);
  EXPECT_EQ(list[1].f, 1);
  EXPECT_EQ(list[2].f, 3);
  // The sort swaps only on a strictly smaller effect. Its first pass compares -1 with -1 (no
  // swap), then with -3 (swap), giving 3, 2, 1; the equal pair is then left in that order.
  list = {{1, 2, -1.0}, {2, 2, -1.0}, {3, 2, -3.0}};
  SortPoints(list);
  EXPECT_EQ(list[0].f, 3);
  EXPECT_EQ(list[1].f, 2);
  EXPECT_EQ(list[2].f, 1);
}

TEST(IndividualSheet, HeadAndScoreRows) {
  SheetApp s;
  PersonSheet p = Sheet(7);
  p.result.Sex = 2;
  p.result.KindScore[Overall] = 35.0;
  p.result.ImprovedScore[Overall] = 65.0;
  p.result.KindScore[Musculoskeletal] = 120;
  p.result.ImprovedScore[Musculoskeletal] = -5;
  p.result.MeasureValue[7] = 34.5;
  p.result.MeasureValue[1] = 44.5;
  ReportView doc = Draw(s, p, false);
  // One record fits on one page.
  ASSERT_EQ(doc.PageCount(), 1);
  // The record number goes top right; the head row is 900 below the origin.
  EXPECT_EQ(TextAt(doc, 0, kX0 + 7380, kY0 + 270), "No. 7");
  EXPECT_EQ(TextAt(doc, 0, kX0 + 450, kY0 + 900), "名前： 山田 太郎");
  // Sex code 2 prints as 女性; the next test shows that an unset sex prints 不明.
  EXPECT_EQ(TextAt(doc, 0, kX0 + 3690, kY0 + 900), "性別： 女性");
  EXPECT_EQ(TextAt(doc, 0, kX0 + 5940, kY0 + 900), "ID： A-01");
  // Overall 35.0 and 65.0 sit on band edges.
  EXPECT_EQ(TextAt(doc, 0, kX0 + 6210, kY0 + 2970), "35.0");
  EXPECT_EQ(TextAt(doc, 0, kX0 + 6930, kY0 + 2970), "やや不良");
  EXPECT_EQ(TextAt(doc, 0, kX0 + 6930, kY0 + 3240), "良好");
  // Scores beyond the scale: the texts are true, the bars stop at its ends.
  EXPECT_EQ(TextAt(doc, 0, kX0 + 6210, kY0 + 3600), "120.0");
  EXPECT_EQ(TextAt(doc, 0, kX0 + 6210, kY0 + 3870), "-5.0");
  const std::vector<std::string> bars = Bars(doc, 0);
  // The bar scale runs from 0 to 100 over 2880 units from x 4590. A score of 35 ends at 4590 + 35
  // × 28.8 = 5598, 120 is held at 4590 + 2880 = 7470, and -5 is held at 4590.
  ASSERT_EQ(bars.size(), 4u);
  EXPECT_EQ(bars[0], "4590 4890 5598.0 5070");  // 35 -> 3150 + 1008
  EXPECT_EQ(bars[2], "4590 5520 7470.0 5700");  // 120 -> the frame's right edge 6030
  EXPECT_EQ(bars[3], "4590 5790 4590.0 5970");  // -5 -> no width
  // Missing rows show "-" twice; test values with their units, rounded
  // halves away from zero, test 7 further left.
  EXPECT_EQ(TextAt(doc, 0, kX0 + 6210, kY0 + 4230), "-");
  EXPECT_EQ(TextAt(doc, 0, kX0 + 6930, kY0 + 4500), "-");
  // 44.5 rounds to 45. Test k's row lies 270 × (k - 1) below the first, and test 7's text starts
  // at 7920 instead of 8190.
  EXPECT_EQ(TextAt(doc, 0, kX0 + 8190, kY0 + 5040), "45kg");
  EXPECT_EQ(TextAt(doc, 0, kX0 + 7920, kY0 + 5040 + 6 * 270), "35ml/min/kg");
}

TEST(IndividualSheet, PersonWithoutScoresStillGetsTheQuestionnaireBlocks) {
  SheetApp s;
  s.Effect(1, 2, -1.5).Effect(10, 2, -0.8);
  s.app.Solk.Eval.CatEffect(23, 3, 1) = 1.8;
  PersonSheet p = Sheet();
  p.result.FactorCat[1] = 2;
  p.result.FactorCat[10] = 2;
  p.result.FactorCat[23] = 2;
  p.result.NegEffectSum[Health][3] = -1.5;
  p.result.NegEffectSum[Work][3] = -0.8;
  p.result.MeasureValue[3] = 21;
  // The sheet takes its improvement lists from p.points, so they are built from the result first.
  p.points = BuildPersonPoints(p.result, s.app.Solk);
  ReportView doc = Draw(s, p, false);
  int dashes = 0;
  for (const std::string& t : Texts(doc)) dashes += t == "-";
  EXPECT_EQ(dashes, 26);  // 13 rows, score and judgement
  EXPECT_EQ(TextAt(doc, 0, kX0 + 8190, kY0 + 5040 + 2 * 270), "21回");
  EXPECT_EQ(TextAt(doc, 0, kX0 + 3690, kY0 + 900), "性別： 不明");
  const std::string text = JoinedText(doc);
  // Without scores the overall texts are left out, but the per-group improvement blocks are still
  // drawn.
  EXPECT_EQ(text.find("○現在のあなた"), std::string::npos);
  EXPECT_EQ(text.find("○健康と仕事の問題をすべて"), std::string::npos);
  // H = -1.5 - 0.25 x -0.8 = -1.3.
  EXPECT_NE(text.find("○健康の問題を完全に解決すれば、体力スコアは1.30点改善する可能性があります。"), std::string::npos);
  // Each listed point shows its kind-3 advice and its loss as a positive improvement with two
  // decimals.
  EXPECT_NE(text.find("・助言1-3-2(改善スコア 1.50点)"), std::string::npos);
  EXPECT_NE(text.find("　仕事の改善のポイントは以下の通りです。"), std::string::npos);
  EXPECT_NE(text.find("・助言10-3-2(改善スコア 0.80点)"), std::string::npos);
  // A person in category 2 of factor 23 gets the exercise line, which uses category 1's effect of
  // 1.8.
  EXPECT_NE(text.find("○週１回以上の運動をすれば、体力スコアは1.80点改善する可能性があります。"), std::string::npos);
}

TEST(IndividualSheet, AtMostTenImprovementPointsAndNoExerciseLineForThoseWhoExercise) {
  SheetApp s;
  s.app.Solk.Eval.CatEffect(23, 3, 1) = 1.8;
  PersonSheet p = Sheet();
  // 14 work factors, a larger loss for every later one.
  const int work[] = {10, 11, 12, 14, 15, 16, 17, 18, 19};
  double loss = -0.1;
  for (int f : work) {
    p.points.list[3][Work].push_back({f, 2, loss});
    loss -= 0.1;
  }
  // Five more work points go in at category 3, so losses run from -0.1 to -1.4 over the 14 points.
  for (int k = 0; k < 5; ++k, loss -= 0.1) p.points.list[3][Work].push_back({10 + k, 3, loss});
  // Sorted largest loss first, the order BuildPersonPoints leaves.
  SortPoints(p.points.list[3][Work]);
  p.result.NegEffectSum[Work][3] = -10;
  // Category 1 of factor 23 must suppress the exercise line.
  p.result.FactorCat[23] = 1;
  ReportView doc = Draw(s, p, false);
  int listed = 0;
  for (const std::string& t : Texts(doc)) listed += t.rfind("・助言", 0) == 0;
  // Only the 10 largest losses, -1.4 down to -0.5, are listed; -0.4 would be the 11th.
  EXPECT_EQ(listed, 10);
  const std::string text = JoinedText(doc);
  EXPECT_NE(text.find("(改善スコア 1.40点)"), std::string::npos);  // the largest loss
  EXPECT_EQ(text.find("(改善スコア 0.40点)"), std::string::npos);  // 11th
  EXPECT_EQ(text.find("○週１回以上の運動"), std::string::npos);
}

TEST(IndividualSheet, SimpleModeHasOnlyTheOverallSection) {
  SheetApp s;
  PersonSheet p = Sheet();
  p.result.KindScore[Overall] = 48.25;
  p.result.ImprovedScore[Overall] = 52.5;
  // Both modes print the overall section; only the detailed mode adds the other two.
  for (bool detailed : {false, true}) {
    ReportView doc = Draw(s, p, detailed);
    const std::string text = JoinedText(doc);
    EXPECT_NE(text.find("２．総合体力についてのコメント"), std::string::npos);
    EXPECT_EQ(text.find("３．筋骨格系体力についてのコメント") != std::string::npos, detailed);
    EXPECT_EQ(text.find("４．持久力系体力についてのコメント") != std::string::npos, detailed);
    // 48.25 prints as 48.3, and the gain 52.5 - 48.25 = 4.25 prints as 4.3, each with one decimal.
    EXPECT_NE(text.find("○現在のあなたの総合体力スコアは 48.3点で、同性同年代の平均です。"), std::string::npos);
    EXPECT_NE(text.find("・体力スコアは4.3点改善し、52.5点になります（平均なみになります）。"), std::string::npos);
  }
}

// Persons typed into the grid: every record of the range gets a page.
struct ThreePersons : SheetApp {
  ThreePersons() : SheetApp(3) {
    for (int r = 1; r <= 3; ++r) {
      // Item 45 is set to 30 + r and appears as record r's test 7 value, for example 33 for record
      // 3.
      Set(r, 1, "人" + std::to_string(r)).Set(r, 5, "1").Set(r, 6, "40").Set(r, 45, std::to_string(30 + r));
    }
  }
};

TEST(IndividualSheets, OnePagePerRecordOfTheRange) {
  ReportView doc;
  ThreePersons s;
  FakeUi ui;
  // The range 2 to 2 gives record 2 alone, and the document is ended afterwards.
  EXPECT_TRUE(WriteIndividualSheets(s.app, ui, doc, 2, 2, false));
  EXPECT_EQ(doc.PageCount(), 1);
  EXPECT_TRUE(doc.DocEnded());
  EXPECT_EQ(TextAt(doc, 0, kX0 + 7380, kY0 + 270), "No. 2");
  // The same view, written again for records 1 to 3, holds exactly three pages, so the earlier
  // page is not kept.
  EXPECT_TRUE(WriteIndividualSheets(s.app, ui, doc, 1, 3, true));
  ASSERT_EQ(doc.PageCount(), 3);
  EXPECT_EQ(TextAt(doc, 2, kX0 + 450, kY0 + 900), "名前： 人3");
  EXPECT_EQ(TextAt(doc, 2, kX0 + 7920, kY0 + 5040 + 6 * 270), "33ml/min/kg");
}

TEST(IndividualSheets, AbortKeepsThePagesWrittenSoFar) {
  ReportView doc;
  ThreePersons s;
  FakeUi ui;
  int records = 0;
  // The hook runs once per record; its second call requests an abort.
  ui.onProcessEvents = [&] {
    if (++records == 2) s.app.AbortRequested = 1;
  };
  // The abort makes the call return false after the second record. It keeps the two finished
  // pages, still ends the document and leaves the request flag set.
  EXPECT_FALSE(WriteIndividualSheets(s.app, ui, doc, 1, 3, false));
  EXPECT_EQ(s.app.AbortRequested, 1);
  EXPECT_EQ(doc.PageCount(), 2);
  EXPECT_TRUE(doc.DocEnded());
}

}  // namespace
}  // namespace talo
