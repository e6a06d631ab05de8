/*
 * Tests department selection, the department aggregate and the drawn overall sheet. Tests build a
 * DeptResult in one of two ways: they feed PersonResult values through AddPerson and then call
 * FinishDept, or they set the fields directly with Dept. Draw then renders one sheet into a fresh
 * ReportView: it starts the document, writes the sheet and ends the document. The tests check the
 * results with the fixture helpers, which read texts at fixed positions, bar rectangles, joined
 * page text and page counts. SheetApp supplies the comment list and the effects that FinishDept
 * and WriteOverallSheet read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fitness/OverallSheet.h"
#include "fitness/SheetFixture.h"
#include "support/FakeUi.h"

namespace talo {
namespace {

using solktest::Bars;
using solktest::JoinedText;
using solktest::SheetApp;
using solktest::TextAt;
using solktest::Texts;

// These are the origin offsets of the TextAt positions below: 1440 across, and 1440 plus two steps
// of 240 down.
constexpr double kX0 = 1440, kY0 = 1440 + 2 * 240;

bool Has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// Each entry must equal a whole list item after trimming blanks, compared without regard to case:
// "13" does not match "1,3", " 3 " does, an empty list selects everyone, and the full-width "５"
// does not match "5".
TEST(DeptSelection, CommaSeparatedCodesWholeAndCaseBlind) {
  struct Case {
    const char* dept;
    const char* codes;
    bool selected;
  };
  const Case cases[] = {
      {"1", "1,3", true},   {"3", "1,3", true},  {"13", "1,3", false}, {"", "1,3", false},
      {" 3 ", "1,3", true}, {"", "", true},      {"7", "", true},      {"a1", "A1,b", true},
      {"1,3", "1,3", true},  // the whole entry occurs in the list as it stands
      {"５", "1,3,5", false},
  };
  for (const Case& c : cases) EXPECT_EQ(DeptSelected(c.dept, c.codes), c.selected) << c.dept << " / " << c.codes;
}

// Worked numbers: the mean is (40+50+65)/3 = 155/3, and the SD uses n-1, so sqrt(316.67/2) ≈
// 12.5831. The scores fall into bands 2, 3 and 5. Value[1] holds 30 and 40, giving an SD of
// sqrt(50). The health group mean takes only a and b, which have counts: (-2+0)/2 = -1. The
// exercise group mean divides by all three persons: -1/3.
TEST(DeptResult, MeansDeviationsBandsAndGroupMeans) {
  SheetApp s;
  DeptResult r;
  PersonResult a, b, c;
  a.KindScore[Overall] = 40;
  b.KindScore[Overall] = 50;
  c.KindScore[Overall] = 65;
  a.MeasureValue[1] = 30;
  b.MeasureValue[1] = 40;
  a.EffectCount[Health][3] = 1;
  a.NegEffectSum[Health][3] = -2;
  b.EffectCount[Health][3] = 2;
  b.NegEffectSum[Health][3] = 0;
  c.NegEffectSum[Health][3] = -9;  // answered no health factor: not counted
  a.NegEffectSum[Exercise][3] = -1;  // exercise counts for everybody
  for (const PersonResult* p : {&a, &b, &c}) AddPerson(r, *p);
  FinishDept(r, s.app.Solk);
  EXPECT_EQ(r.NSelected, 3);
  EXPECT_DOUBLE_EQ(r.Kind[Overall].mean, 155.0 / 3);
  EXPECT_NEAR(r.Kind[Overall].sd, 12.5831, 1e-4);
  EXPECT_EQ(r.Kind[Overall].band[2], 1);
  EXPECT_EQ(r.Kind[Overall].band[3], 1);
  EXPECT_EQ(r.Kind[Overall].band[5], 1);
  EXPECT_EQ(r.Kind[Overall].total, 3);
  EXPECT_EQ(r.Value[1].n, 2);
  EXPECT_DOUBLE_EQ(r.Value[1].sd, std::sqrt(50.0));
  EXPECT_FALSE(r.Value[2].HasMean());
  EXPECT_DOUBLE_EQ(r.GroupMean(Health, 3), -1);
  EXPECT_DOUBLE_EQ(r.GroupMean(Exercise, 3), -1.0 / 3);
  EXPECT_DOUBLE_EQ(r.GroupMean(Work, 3), 0);
}

// A point's e is the sum over the losing categories of effect × answer count. Factor 3 gives
// 10·(-1.2) + 5·(-3.0) = -27. Factor 5 gives 4·(-0.5) = -2, because its gaining category 2 is left
// out. Factor 6 has no answers in its losing categories. Work factor 10 gives 2·(-0.4), while its
// reference category 2 is ignored.
TEST(DeptResult, ImprovementPointsCombineTheTwoLosingCategories) {
  SheetApp s;
  CommentList& cl = s.app.Solk.Comments;
  // Factor 3: reference 1, effects (0, -1.2, -3.0), counts (20, 10, 5).
  cl.CatCount(3) = 3;
  s.Effect(3, 2, -1.2).Effect(3, 3, -3.0);
  // Factor 5: reference 3, only category 1 loses: one entry per category.
  cl.CatCount(5) = 3;
  cl.RefCat(5) = 3;
  s.Effect(5, 1, -0.5).Effect(5, 2, 0.3);
  // Factor 6: reference 3, both lose, nobody answered them.
  cl.CatCount(6) = 3;
  cl.RefCat(6) = 3;
  s.Effect(6, 1, -0.5).Effect(6, 2, -0.3);
  // Factor 10 (work), two categories, reference 2.
  cl.RefCat(10) = 2;
  s.Effect(10, 1, -0.4).Effect(10, 2, -9);
  DeptResult r;
  // Index 0 of each Answers row stays 0, because categories are numbered from 1.
  r.Answers[3] = {0, 20, 10, 5};
  r.Answers[5] = {0, 4, 4, 4};
  r.Answers[6] = {0, 0, 0, 9};
  r.Answers[10] = {0, 2, 3, 0};
  FinishDept(r, s.app.Solk);
  const PointList& health = r.Points(2, Health);
  ASSERT_EQ(health.size(), 2u);
  EXPECT_EQ(health[0].f, 3);
  EXPECT_EQ(health[0].c, 2);
  EXPECT_DOUBLE_EQ(health[0].e, -27.0);
  EXPECT_EQ(health[1].f, 5);
  EXPECT_EQ(health[1].c, 1);
  EXPECT_DOUBLE_EQ(health[1].e, -2.0);
  const PointList& work = r.Points(2, Work);
  ASSERT_EQ(work.size(), 1u);  // the reference category never counts
  EXPECT_DOUBLE_EQ(work[0].e, -0.8);
}

// A department result with the overall scores given: C current, I improved.
DeptResult Dept(int n, double current, double improved) {
  DeptResult r;
  r.NSelected = n;
  r.Kind[Overall].n = n;
  r.Kind[Overall].mean = current;
  r.Improved[Overall].n = n;
  r.Improved[Overall].mean = improved;
  return r;
}

ReportView Draw(const SheetApp& s, const DeptResult& r, std::string_view codes, bool detailed) {
  ReportView doc;
  StartSheetDocument(doc);
  WriteOverallSheet(doc, s.app.Solk, r, codes, detailed);
  doc.EndDoc();
  return doc;
}

// Worked numbers: 100 persons × 5.0 points = 500 cumulative points, giving 20.0 person-years. That
// is 0.04 person-years per point, or 9.6 person-days at 240 days per year. At ¥1,000 an hour and
// 1,920 hours per person-year, 20 person-years cost ¥38.4 million, and 3840/500 ≈ 7.7 per point.
TEST(OverallSheet, LabourEstimate) {
  SheetApp s;
  DeptResult r = Dept(100, 45, 50);
  const std::string text = JoinedText(Draw(s, r, "1,3", false), 0);
  EXPECT_TRUE(Has(text, "○現在の貴社・貴部署の平均体力スコアは 45.0点で、平均です。"));
  EXPECT_TRUE(Has(text, "・平均体力スコアは5.0点改善し、平均50.0点になります（平均なみになります）。"));
  EXPECT_TRUE(Has(text, "この改善は20.0人年の人手増（時給¥1,000として¥3840.0万円の経費削減）に相当します。"));
  EXPECT_TRUE(Has(text, "改善による体力スコア改善の累積値（累積改善スコア）＝500.0点"));
  EXPECT_TRUE(Has(text, "累積改善スコア１点がもたらす人手増＝9.6人日"));
  EXPECT_TRUE(Has(text, "累積改善スコア１点がもたらす経費削減効果＝¥7.7万円"));
  // At 20 and below the estimate means nothing.
  EXPECT_FALSE(Has(JoinedText(Draw(s, Dept(100, 19, 60), "", false)), "人年"));
  EXPECT_FALSE(Has(JoinedText(Draw(s, Dept(100, 20, 60), "", false)), "人年"));
  // Fewer than 0.1 person-years is not worth a sentence.
  EXPECT_FALSE(Has(JoinedText(Draw(s, Dept(1, 45, 47.4), "", false)), "人年"));
  EXPECT_TRUE(Has(JoinedText(Draw(s, Dept(1, 45, 47.5), "", false)), "0.1人年"));
}

// The low bands 1–2 go from 3+5 = 8 to 1+3 = 4, which is 4 fewer people; the high bands 4–5 go
// from 2+0 to 4+1, which is 3 more. Percentages are count/total, so 3/20 gives 15.0.
TEST(OverallSheet, BandChangesAndTable) {
  SheetApp s;
  DeptResult r = Dept(20, 45, 50);
  r.Kind[Overall].band = {0, 3, 5, 10, 2, 0};
  r.Kind[Overall].total = 20;
  r.Improved[Overall].band = {0, 1, 3, 11, 4, 1};
  r.Improved[Overall].total = 20;
  const std::vector<std::string> texts = Texts(Draw(s, r, "", false), 0);
  const std::string text = JoinedText(Draw(s, r, "", false), 0);
  EXPECT_TRUE(Has(text, "・体力が不良あるいはやや不良と判定される人は4人減り、良好あるいはやや良好と判定される人は3人増えます。"));
  auto line = [&](const std::string& start) {
    for (const std::string& t : texts)
      if (t.rfind(start, 0) == 0) return t;
    return std::string("(none)");
  };
  EXPECT_EQ(line("現状 の 体力 "), "現状 の 体力     3( 15.0)     5( 25.0)    10( 50.0)     2( 10.0)     0(  0.0)    20(100.0)");
  EXPECT_EQ(line("改善後の体力 "), "改善後の体力     1(  5.0)     3( 15.0)    11( 55.0)     4( 20.0)     1(  5.0)    20(100.0)");
  // The other two sentences.
  r.Improved[Overall].band = {0, 3, 5, 8, 3, 1};
  EXPECT_TRUE(Has(JoinedText(Draw(s, r, "", false)), "・体力が良好あるいはやや良好と判定される人は2人増えます。"));
  // Low bands from 8 to 6 with the high bands unchanged at 2 leave only the sentence about the
  // lower bands.
  r.Improved[Overall].band = {0, 1, 5, 12, 2, 0};
  EXPECT_TRUE(Has(JoinedText(Draw(s, r, "", false)), "・体力が不良あるいはやや不良と判定される人は2人減ります。"));
}

// With nobody aggregated the sheet still has two pages, shows "no data" for the count, draws no
// bars and shows a dash in every table cell.
TEST(OverallSheet, NobodySelected) {
  SheetApp s;
  s.app.Solk.Eval.CatEffect(23, 3, 1) = 1.8;
  DeptResult r;
  FinishDept(r, s.app.Solk);
  ReportView doc = Draw(s, r, "9", false);
  ASSERT_EQ(doc.PageCount(), 2);
  EXPECT_EQ(TextAt(doc, 0, kX0 + 450, kY0 + 900), "対象部署コード：9");
  EXPECT_EQ(TextAt(doc, 0, kX0 + 5940, kY0 + 900), "対象人数（人）： （当該データなし）");
  EXPECT_TRUE(Bars(doc, 0).empty());
  int dashes = 0;
  for (const std::string& t : Texts(doc)) dashes += t == "-";
  EXPECT_EQ(dashes, 6 * 2 + 7 * 3);  // score rows twice, test rows three times
  // Only non-blank texts longer than three bytes are kept, which drops the dashes and the padding,
  // so the last kept texts are the section headings.
  std::vector<std::string> words;
  for (const std::string& t : Texts(doc))
    if (t.find_first_not_of(" ") != std::string::npos && t.size() > 3) words.push_back(t);
  // Below the charts only the headings.
  EXPECT_EQ(words.back(), "２）総合体力の改善策について");
  EXPECT_EQ(words[words.size() - 2], "１）総合体力の現状と改善効果の予想");
}

// The head count comes from NSelected (1), not from Kind[Overall].n (2). Both 4.25 and 31.25 are
// shown rounded up, as 4.3 and 31.3. The seventh test row lies six steps of 270 below the first.
TEST(OverallSheet, ChartClipsAtTheScaleEndsAndShowsTheTrueMeans) {
  SheetApp s;
  DeptResult r = Dept(1, 80, 20);
  r.Kind[Overall].n = 2;
  r.Kind[Overall].sd = 4.25;
  r.Value[7].n = 1;
  r.Value[7].mean = 31.25;
  ReportView doc = Draw(s, r, "", false);
  EXPECT_EQ(TextAt(doc, 0, kX0 + 450, kY0 + 900), "対象部署コード： （全部署）");
  EXPECT_EQ(TextAt(doc, 0, kX0 + 5940, kY0 + 900), "対象人数（人）： 1");
  EXPECT_EQ(TextAt(doc, 0, kX0 + 5060, kY0 + 2970), "80.0±4.3");
  EXPECT_EQ(TextAt(doc, 0, kX0 + 6210, kY0 + 2970), "良好");
  EXPECT_EQ(TextAt(doc, 0, kX0 + 5060, kY0 + 3240), "20.0");
  EXPECT_EQ(TextAt(doc, 0, kX0 + 7070, kY0 + 5040 + 6 * 270), "31.3ml/min/kg");
  EXPECT_EQ(TextAt(doc, 0, kX0 + 7200, kY0 + 5040), "-");
  const std::vector<std::string> bars = Bars(doc, 0);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0], "4440 4890 6320.0 5070");  // 80 -> the frame's right edge 4880
  EXPECT_EQ(bars[1], "4440 5160 4440.0 5340");  // 20 -> no width
}

// One person answers factor 1 with category 2 and factor 10 with category 1; the empty second
// person counts as not answering, which gives the 50.0% rows. The effect -1.25 is shown as -1.3 in
// every column.
TEST(OverallSheet, DetailedModePagesAndTally) {
  SheetApp s;
  s.Effect(1, 2, -1.25);
  DeptResult r;
  PersonResult p;
  p.FactorCat[1] = 2;
  p.FactorCat[10] = 1;
  AddPerson(r, p);
  AddPerson(r, PersonResult{});
  FinishDept(r, s.app.Solk);
  ReportView doc = Draw(s, r, "", true);
  ASSERT_EQ(doc.PageCount(), 6);
  EXPECT_TRUE(Has(JoinedText(doc, 2), "３．筋骨格系体力についてのコメント"));
  EXPECT_TRUE(Has(JoinedText(doc, 3), "４．持久力系体力についてのコメント"));
  for (int page : {4, 5}) EXPECT_EQ(Texts(doc, page).front(), "５．全項目の単純集計結果");
  const std::vector<std::string> health = Texts(doc, 4);
  EXPECT_EQ(health[1], "○健康関係（注意：ここのスコア・累積スコアには、仕事や運動を介したものも含まれています）");
  // Names are padded to 4 characters and labels to 3: W is 9 blanks.
  EXPECT_EQ(health[3], "　　　　　　　　　               　筋骨格系体力　　　　持久力系体力　　　　総 合 体 力");
  EXPECT_EQ(health[6], "要因1　　1)はい　     0(  0.0)     0.0         0.0     0.0         0.0     0.0         0.0");
  EXPECT_EQ(health[7], "　　　　　2)いいえ     1( 50.0)    -1.3        -1.3    -1.3        -1.3    -1.3        -1.3");
  EXPECT_EQ(health[8], "　　　　　　無回答     1( 50.0)");
  const std::string second = JoinedText(doc, 5);
  EXPECT_TRUE(Has(second, "○仕事関係"));
  EXPECT_TRUE(Has(second, "○運動関係"));
  // The same result without detail gives only the two summary pages.
  EXPECT_EQ(Draw(s, r, "", false).PageCount(), 2);
}

}  // namespace
}  // namespace talo
