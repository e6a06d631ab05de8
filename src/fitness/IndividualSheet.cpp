/*
 * Draws the individual fitness sheet into a ReportView, one page per record. ScorePersonSheet
 * gathers the name, the id, the scores from ScoreRecord and the person's improvement points.
 * WriteIndividualSheet places the header, the kind-score chart, the test chart and the advice
 * paragraphs at fixed twip offsets from the SheetOrigin that WriteSheetHeader returns.
 * BuildPersonPoints files the negative category effects by score kind and factor group, and
 * SortPoints puts the largest losses first; each advice list cites at most ten of them.
 * WriteIndividualSheets loops over the range under a progress scope and ends the document both on
 * completion and on abort.
 */
#include "fitness/IndividualSheet.h"

#include <algorithm>
#include <utility>

#include "app/Progress.h"
#include "fitness/SheetFormat.h"
#include "fitness/SheetTexts.h"
#include "platform/Text.h"

namespace talo {
namespace {

// The chart's scale: score 0 at x 3150, 100 at 6030.
constexpr double kScaleLeft = 3150, kScaleRight = 6030, kTwipsPerPoint = 28.8;
// Rows of the score chart: overall, musculoskeletal, endurance, each current
// and improved.
constexpr double kKindRowY[] = {2970, 3240, 3600, 3870, 4230, 4500};
constexpr int kKindOfPair[] = {Overall, Musculoskeletal, Endurance};
constexpr double kBandLinesX[] = {4158, 4446, 4734, 5022};

// Rows are 270 twips apart, e.g. m 1 at 5040 and m 3 at 5580.
double TestRowY(int m) { return 5040 + 270.0 * (m - 1); }

// Score text, judgement and bar of one chart row; "-" twice when missing.
void ScoreRow(ReportView& doc, SheetOrigin o, double y, const std::optional<double>& value) {
  if (!value) {
    PutText(doc, o, 6210, y, "-");
    PutText(doc, o, 6930, y, "-");
    return;
  }
  // The value is rounded to float once, so the text, the judgement and the bar agree.
  const float v = static_cast<float>(*value);
  PutText(doc, o, 6210, y, FormatFixed(v, 1));
  PutText(doc, o, 6930, y, JudgementWord(v));
  // The bar spans 28.8 twips per point: 50 ends at 3150 + 1440 = 4590, and the clamp keeps it
  // within 3150..6030.
  const double clipped = std::clamp(static_cast<double>(v), 0.0, 100.0);
  PutRect(doc, o, kScaleLeft, y, kScaleLeft + kTwipsPerPoint * clipped, y + 180, BrushStyle::Solid);
}

void BandLines(ReportView& doc, SheetOrigin o, double top, double bottom) {
  for (double x : kBandLinesX) PutLine(doc, o, x, top, x, bottom);
}

// The bracket that joins two rows of labels.
void Bracket(ReportView& doc, SheetOrigin o, double x, double y1, double y2) {
  PutLine(doc, o, x, y1 + 100, x + 50, y1 + 100);
  PutLine(doc, o, x, y1 + 100, x, y2 + 100);
  PutLine(doc, o, x, y2 + 100, x + 50, y2 + 100);
}

void Head(ReportView& doc, SheetOrigin o, const PersonSheet& p) {
  PutText(doc, o, 90, 200, "個人体力評価票");
  PutText(doc, o, 7380, 270, "No. " + std::to_string(p.record));
  PutLine(doc, o, 90, 630, 9270, 630);
  PutText(doc, o, 450, 900, "名前： " + p.name);
  // Sex is compared as a float code: 1 is male, 2 is female, and anything else is shown as
  // unknown.
  if (p.result.Sex == 1.0f) PutText(doc, o, 3690, 900, "性別： 男性");
  else if (p.result.Sex == 2.0f) PutText(doc, o, 3690, 900, "性別： 女性");
  else PutText(doc, o, 3690, 900, "性別： 不明");  // such a record has no scores
  PutText(doc, o, 5940, 900, "ID： " + p.id);
  PutLine(doc, o, 90, 1440, 9270, 1440);
  PutText(doc, o, 90, 1710, "１．現状の体力と改善効果の予想");
}

void ScoreChart(ReportView& doc, SheetOrigin o, const PersonResult& r) {
  PutText(doc, o, 90, 3150, "総 合 評 価");
  PutText(doc, o, 90, 3735, "筋骨格系評価");
  PutText(doc, o, 90, 4380, "持久力系評価");
  for (int pair = 0; pair < 3; ++pair) {
    const double y1 = kKindRowY[2 * pair], y2 = kKindRowY[2 * pair + 1];
    PutText(doc, o, 1710, y1, "現状の体力");
    PutText(doc, o, 1710, y2, "改善後の体力");
    Bracket(doc, o, 1610, y1, y2);
  }
  PutText(doc, o, 3960, 2160, "やや");
  PutText(doc, o, 4860, 2160, "やや");
  PutText(doc, o, 4500, 2160, "普");
  PutText(doc, o, 3330, 2350, "不良");
  PutText(doc, o, 3960, 2350, "不良");
  PutText(doc, o, 4500, 2350, "通");
  PutText(doc, o, 4860, 2350, "良好");
  PutText(doc, o, 5400, 2350, "良好");
  const std::pair<double, const char*> scale[] = {{3150, "0"},    {3870, "35"},     {4230, "45"},
                                                  {4680, "55"},   {5040, "65"},     {5760, "100"},
                                                  {6210, "スコア"}, {7020, "判定"}};
  for (const auto& [x, text] : scale) PutText(doc, o, x, 2610, text);
  PutRect(doc, o, kScaleLeft, 2880, kScaleRight, 4770, BrushStyle::Transparent);
  BandLines(doc, o, 2880, 4770);
  for (double y : {2880, 3510, 4140, 4770}) PutLine(doc, o, 6120, y, 7920, y);
  for (int pair = 0; pair < 3; ++pair) {
    const auto s = static_cast<std::size_t>(kKindOfPair[pair]);
    // The even row of each pair holds the current score and the odd row holds the improved score.
    ScoreRow(doc, o, kKindRowY[2 * pair], r.KindScore[s]);
    ScoreRow(doc, o, kKindRowY[2 * pair + 1], r.ImprovedScore[s]);
  }
}

void TestChart(ReportView& doc, SheetOrigin o, const PersonResult& r) {
  const std::pair<double, const char*> elements[] = {{5190, "筋　　　力"}, {5580, "筋持久力"},
                                                     {5850, "柔　軟　性"}, {6120, "平　衡　性"},
                                                     {6390, "敏　捷　性"}, {6660, "全身持久力"}};
  for (const auto& [y, text] : elements) PutText(doc, o, 90, y, text);
  for (int m = 1; m <= kSolkTests; ++m) PutText(doc, o, 1710, TestRowY(m), kTestNames[m]);
  PutLine(doc, o, 1610, 5140, 1660, 5140);
  PutLine(doc, o, 1610, 5140, 1610, 5410);
  PutLine(doc, o, 1610, 5410, 1660, 5410);
  PutText(doc, o, 8100, 4680, "測定値");
  PutRect(doc, o, kScaleLeft, 4950, kScaleRight, 6930, BrushStyle::Transparent);
  BandLines(doc, o, 4950, 6930);
  PutLine(doc, o, 6120, 4950, 9270, 4950);
  PutLine(doc, o, 6120, 6930, 9270, 6930);
  for (int m = 1; m <= kSolkTests; ++m) {
    const auto mi = static_cast<std::size_t>(m);
    ScoreRow(doc, o, TestRowY(m), r.MeasureScore[mi]);
    if (r.MeasureValue[mi])
      PutText(doc, o, m == 7 ? 7920 : 8190, TestRowY(m), FormatFixed(*r.MeasureValue[mi], 0) + kTestUnits[m]);
  }
}

void AdviceLines(std::string& p, const SolkState& solk, const PointList& list, int s) {
  // At most ten points are printed per list.
  const std::size_t n = std::min<std::size_t>(list.size(), 10);
  for (std::size_t k = 0; k < n; ++k)
    p += "・" + solk.Comments.AdviceText(list[k].c, s, list[k].f) + "(改善スコア " + FormatFixed(-list[k].e, 2) +
         "点)" + kCrLf;
}

std::string Paragraph(const SolkState& solk, const PersonSheet& person, const CommentSection& section) {
  const PersonResult& r = person.result;
  const int s = section.kind;
  const auto si = static_cast<std::size_t>(s);
  const std::optional<double> current = r.KindScore[si], improved = r.ImprovedScore[si];
  std::string p;
  if (current)
    p += std::string("○現在のあなたの") + section.kindWord + "体力スコアは " + FormatFixed(*current, 1) +
         "点で、同性同年代の" + CurrentPhrase(*current) + kCrLf;
  p += kCrLf;
  if (improved) {
    p += std::string("○健康と仕事の問題をすべて解決しかつ運動をするよう改善すると次のような効果があります。") + kCrLf +
         "・体力スコアは";
    // The gain is stated only when the current score exists and is lower than the improved one.
    if (current && *current < *improved) p += FormatFixed(*improved - *current, 1) + "点改善し、";
    p += FormatFixed(*improved, 1) + "点になります" + ImprovedPhrase(*improved) + kCrLf + kCrLf;
  }
  const double n1 = r.NegEffectSum[Health][si], n2 = r.NegEffectSum[Work][si], n3 = r.NegEffectSum[Exercise][si];
  // Health's own share removes what passes through ViaHealth from the work and exercise sums. For
  // example, n1 -5, ViaHealth(1) 0.5, n2 -4, ViaHealth(2) 0.2 and n3 -2 give -5 + 2 + 0.4 = -2.6,
  // printed as 2.60.
  const float h = static_cast<float>(n1 - solk.Eval.ViaHealth(1, s) * n2 - solk.Eval.ViaHealth(2, s) * n3);
  if (h < -0.01f) {
    p += "○健康の問題を完全に解決すれば、体力スコアは" + FormatFixed(-h, 2) + "点改善する可能性があります。" + kCrLf;
    AdviceLines(p, solk, person.points.At(s, Health), s);
    p += kCrLf;
  }
  if (n2 < -0.01) {
    p += "○仕事の問題を完全に解決すれば、体力スコアは" + FormatFixed(-n2, 2) + "点改善する可能性があります。" + kCrLf;
    if (!person.points.At(s, Work).empty()) {
      p += std::string("　仕事の改善のポイントは以下の通りです。") + kCrLf;
      AdviceLines(p, solk, person.points.At(s, Work), s);
    }
    p += kCrLf;
  }
  // The exercise line needs factor 23 answered as category 2 and a positive effect for category 1.
  const double exercise = solk.Eval.CatEffect(23, s, 1);
  if (r.FactorCat[23] == 2 && exercise > 0)
    p += "○週１回以上の運動をすれば、体力スコアは" + FormatFixed(exercise, 2) + "点改善する可能性があります。" + kCrLf;
  return p;
}

}  // namespace

void SortPoints(PointList& list) {
  // Exchange sort, ascending by e, so the most negative effect comes first; equal effects may
  // change order.
  for (std::size_t k = 0; k + 1 < list.size(); ++k)
    for (std::size_t l = k + 1; l < list.size(); ++l)
      if (list[k].e > list[l].e) std::swap(list[k], list[l]);
}

PersonPoints BuildPersonPoints(const PersonResult& person, const SolkState& solk) {
  PersonPoints points;
  for (int s = 1; s <= kSolkKinds; ++s)
    for (int f = 1; f <= kSolkFactors; ++f) {
      const auto c = person.FactorCat[static_cast<std::size_t>(f)];
      const int g = solk.Comments.FactorGroup(f);
      // Unanswered factors and factors whose group lies outside 1..kSolkGroups give no point.
      if (!c || g < 1 || g > kSolkGroups) continue;
      const double e = solk.Eval.CatEffect(f, s, *c);
      if (e < 0) points.list[static_cast<std::size_t>(s)][static_cast<std::size_t>(g)].push_back({f, *c, e});
    }
  for (auto& byGroup : points.list)
    for (PointList& list : byGroup) SortPoints(list);
  return points;
}

void WriteIndividualSheet(ReportView& doc, const SolkState& solk, const PersonSheet& person, bool detailed) {
  const SheetOrigin o = WriteSheetHeader(doc);
  Head(doc, o, person);
  ScoreChart(doc, o, person.result);
  TestChart(doc, o, person.result);
  doc.SetCurrentX(o.x);
  doc.SetCurrentY(o.y + 7290);
  // Detailed output writes all three comment sections; simple output writes only the first.
  const int sections = detailed ? 3 : 1;
  for (int k = 0; k < sections; ++k) {
    doc.Text(std::string(kCrLf) + kCommentSections[k].heading);
    doc.Text(kCrLf);
    doc.Text(Paragraph(solk, person, kCommentSections[k]));
    if (k + 1 < sections) doc.Text("\r\n\r\n");
  }
}

PersonSheet ScorePersonSheet(const App& app, int record) {
  PersonSheet p;
  p.record = record;
  p.name = Trim(app.Doc.Cells.Text(record, 1));
  p.id = Trim(app.Doc.Cells.Text(record, 2));
  p.result = ScoreRecord(app, record);
  p.points = BuildPersonPoints(p.result, app.Solk);
  return p;
}

bool WriteIndividualSheets(App& app, Ui& ui, ReportView& doc, int first, int last, bool detailed) {
  app.AbortRequested = 0;
  StartSheetDocument(doc);
  ProgressScope progress(app, ui, kIndividualProgressTitle);
  for (int r = first; r <= last; ++r) {
    WriteIndividualSheet(doc, app.Solk, ScorePersonSheet(app, r), detailed);
    // On abort the current record's page is already written; the document is ended and false is
    // returned.
    if (progress.Checkpoint(static_cast<float>(r - first + 1) / static_cast<float>(last - first + 1))) {
      doc.EndDoc();
      return false;
    }
    // A new page starts only between records, so the last record leaves no blank page.
    if (r < last) doc.NewPage();
  }
  progress.End();
  doc.EndDoc();
  return true;
}

}  // namespace talo
