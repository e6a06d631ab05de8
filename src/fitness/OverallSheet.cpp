/*
 * Draws the overall evaluation sheet for the selected departments. It has a heading with
 * department codes and headcount, a chart of current and improved kind scores, and a chart of test
 * scores with measured values. These are followed by comment text with estimates and improvement
 * measures; in detailed mode there are two more kinds and a two-page simple tally. Chart positions
 * are offsets from the origin returned by WriteSheetHeader. RunOverallEvaluation aggregates under
 * a progress display, stops on an abort, and only then starts, writes and ends the document.
 */
#include "fitness/OverallSheet.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/Progress.h"
#include "fitness/SheetFormat.h"
#include "fitness/SheetTexts.h"
#include "platform/Text.h"
#include "platform/TextWidth.h"

namespace talo {
namespace {

// The chart's scale: 25 at x 3000, 75 at 4880.
constexpr double kScaleLeft = 3000, kScaleRight = 4880, kTwipsPerPoint = 37.6;
// Six rows in current/improved pairs, in the kind order of kKindOfPair.
constexpr double kKindRowY[] = {2970, 3240, 3600, 3870, 4230, 4500};
constexpr int kKindOfPair[] = {Overall, Musculoskeletal, Endurance};
constexpr double kBandLinesX[] = {3376, 3752, 4128, 4504};

// Test rows lie 270 apart from 5040; test 3 is at 5580.
double TestRowY(int m) { return 5040 + 270.0 * (m - 1); }

std::string Repeat(const char* piece, std::size_t count) {
  std::string out;
  for (std::size_t k = 0; k < count; ++k) out += piece;
  return out;
}

// "m" or "m±sd" (with at least two persons), one decimal each.
std::string MeanText(const ValueStat& v) {
  std::string t = FormatFixed(static_cast<float>(v.mean), 1);
  if (v.HasSd()) t += "±" + FormatFixed(static_cast<float>(v.sd), 1);
  return t;
}

// Mean ± SD, judgement and bar of one chart row; "-" twice with no person.
void MeanRow(ReportView& doc, SheetOrigin o, double y, const ValueStat& v) {
  if (!v.HasMean()) {
    PutText(doc, o, 5060, y, "-");
    PutText(doc, o, 6210, y, "-");
    return;
  }
  const float m = static_cast<float>(v.mean);
  PutText(doc, o, 5060, y, MeanText(v));
  PutText(doc, o, 6210, y, JudgementWord(m));
  // The bar covers scores 25..75 at 37.6 per point (50 points span 1880 = 4880 - 3000). A mean of
  // 60 ends at 3000 + 37.6·35 = 4316; 20 is clamped to 25 and draws no width.
  const double clipped = std::clamp(static_cast<double>(m), 25.0, 75.0);
  PutRect(doc, o, kScaleLeft, y, kScaleLeft + kTwipsPerPoint * (clipped - 25), y + 180, BrushStyle::Solid);
}

void BandLines(ReportView& doc, SheetOrigin o, double top, double bottom) {
  for (double x : kBandLinesX) PutLine(doc, o, x, top, x, bottom);
}

// Joins a current/improved row pair at x 1450, with short ticks to 1500, 100 below each row's y.
void Bracket(ReportView& doc, SheetOrigin o, double y1, double y2) {
  PutLine(doc, o, 1450, y1 + 100, 1500, y1 + 100);
  PutLine(doc, o, 1450, y1 + 100, 1450, y2 + 100);
  PutLine(doc, o, 1450, y2 + 100, 1500, y2 + 100);
}

void Head(ReportView& doc, SheetOrigin o, const DeptResult& r, std::string_view codes) {
  PutText(doc, o, 90, 200, "全体評価票");
  PutLine(doc, o, 90, 630, 9270, 630);
  // Empty codes stand for all departments.
  PutText(doc, o, 450, 900, codes.empty() ? std::string("対象部署コード： （全部署）")
                                          : "対象部署コード：" + std::string(codes));
  PutText(doc, o, 5940, 900, r.NSelected == 0 ? std::string("対象人数（人）： （当該データなし）")
                                              : "対象人数（人）： " + std::to_string(r.NSelected));
  PutLine(doc, o, 90, 1440, 9270, 1440);
  PutText(doc, o, 90, 1710, "１．現状の体力と改善効果の予想");
}

void ScoreChart(ReportView& doc, SheetOrigin o, const DeptResult& r) {
  PutText(doc, o, 90, 3150, "総 合 評 価");
  PutText(doc, o, 90, 3735, "筋骨格系評価");
  PutText(doc, o, 90, 4380, "持久力系評価");
  for (int pair = 0; pair < 3; ++pair) {
    const double y1 = kKindRowY[2 * pair], y2 = kKindRowY[2 * pair + 1];
    PutText(doc, o, 1550, y1, "現状の体力");
    PutText(doc, o, 1550, y2, "改善後の体力");
    Bracket(doc, o, y1, y2);
  }
  const std::pair<double, const char*> row1[] = {{3050, "不"}, {3390, "やや"}, {3830, "普"}, {4230, "やや"}, {4750, "良"}};
  for (const auto& [x, text] : row1) PutText(doc, o, x, 2150, text);
  const std::pair<double, const char*> row2[] = {{3050, "良"}, {3390, "不良"}, {3830, "通"},
                                                 {4230, "良好"}, {4750, "好"}, {5200, "スコア"}};
  for (const auto& [x, text] : row2) PutText(doc, o, x, 2350, text);
  const std::pair<double, const char*> row3[] = {{3320, "35"},     {3580, "45"},    {4130, "55"},
                                                 {4490, "65"},     {5200, "(m±SD)"}, {6210, "判定"}};
  for (const auto& [x, text] : row3) PutText(doc, o, x, 2610, text);
  PutRect(doc, o, kScaleLeft, 2880, kScaleRight, 4770, BrushStyle::Transparent);
  BandLines(doc, o, 2880, 4770);
  for (double y : {2880, 3510, 4140, 4770}) PutLine(doc, o, 5000, y, 7100, y);
  // Pair 0 is overall, 1 musculoskeletal and 2 endurance; the current row comes from Kind, the
  // improved row from Improved.
  for (int pair = 0; pair < 3; ++pair) {
    const auto s = static_cast<std::size_t>(kKindOfPair[pair]);
    MeanRow(doc, o, kKindRowY[2 * pair], r.Kind[s]);
    MeanRow(doc, o, kKindRowY[2 * pair + 1], r.Improved[s]);
  }
}

void TestChart(ReportView& doc, SheetOrigin o, const DeptResult& r) {
  const std::pair<double, const char*> elements[] = {{5190, "筋　　　力"}, {5580, "筋持久力"},
                                                     {5850, "柔　軟　性"}, {6120, "平　衡　性"},
                                                     {6390, "敏　捷　性"}, {6660, "全身持久力"}};
  for (const auto& [y, text] : elements) PutText(doc, o, 90, y, text);
  for (int m = 1; m <= kSolkTests; ++m) PutText(doc, o, 1550, TestRowY(m), kTestNames[m]);
  PutLine(doc, o, 1450, 5140, 1500, 5140);
  PutLine(doc, o, 1450, 5140, 1450, 5410);
  PutLine(doc, o, 1450, 5410, 1500, 5410);
  PutText(doc, o, 7200, 4680, "測定値");
  PutRect(doc, o, kScaleLeft, 4950, kScaleRight, 6930, BrushStyle::Transparent);
  BandLines(doc, o, 4950, 6930);
  PutLine(doc, o, 5000, 4950, 9020, 4950);
  PutLine(doc, o, 5000, 6930, 9020, 6930);
  for (int m = 1; m <= kSolkTests; ++m) {
    const auto mi = static_cast<std::size_t>(m);
    const double y = TestRowY(m);
    // The measured mean carries its unit; with no person a single "-" sits at x 7200.
    if (r.Value[mi].HasMean()) PutText(doc, o, 7070, y, MeanText(r.Value[mi]) + kTestUnits[m]);
    else PutText(doc, o, 7200, y, "-");
    MeanRow(doc, o, y, r.Score[mi]);
  }
}

// One cell of the band table: the count in 6 characters and its share of
// the total in 5, "    -(  -  )" for an empty row.
std::string CountCell(int count, int total) {
  if (total == 0) return "    -(  -  )";
  return PadLeft(std::to_string(count), 6) + "(" +
         PadLeft(FormatPercent(count, total), 5) + ")";
}

std::string BandRow(const char* label, const BandStat& b) {
  std::string row = label;
  // Bands 1..5, then the total with its share of itself.
  for (std::size_t k = 1; k <= 5; ++k) row += CountCell(b.band[k], b.total);
  row += CountCell(b.total, b.total);
  return row + kCrLf;
}

void Advice(std::string& p, const SolkState& solk, const PointList& list, int s) {
  // At most ten points. Entries hold losses as negative effects, so the sign is flipped: e = -3.2
  // shows as 3.2 points.
  const std::size_t n = std::min<std::size_t>(list.size(), 10);
  for (std::size_t k = 0; k < n; ++k)
    p += "・" + solk.Comments.AdviceText(list[k].c, s, list[k].f) + "(累積改善スコア " +
         FormatFixed(-list[k].e, 1) + "点)" + kCrLf;
}

// Steps 3 to 5: labour estimate, band changes and band table.
void Estimates(std::string& p, const DeptResult& r, int s, const std::optional<double>& current, double improved) {
  const auto si = static_cast<std::size_t>(s);
  const int n = r.NSelected;
  // The estimate divides by c - 20, so it needs current above 20 and an improvement. For n = 10, c
  // = 40 and improved 45: 10·5/20 = 2.5 person-years, shown because it is at least 0.1.
  if (current && *current > 20 && improved > *current) {
    const double c = *current;
    const float personYears = static_cast<float>(n * (improved - c) / (c - 20));
    if (static_cast<double>(personYears) >= 0.1) {
      const float yen = static_cast<float>(personYears * 1000.0 * 8 * 20 * 12 / 10000);
      p += "・貴社・貴部署の仕事内容が体力に依存するものであれば、この改善は" + FormatFixed(personYears, 1) +
           "人年の人手増（時給¥1,000として¥" + FormatFixed(yen, 1) +
           "万円の経費削減）に相当します。デスクワークや機器監視作業が中心の仕事内容だとこの推定は当てはまりません。" +
           kCrLf;
      p += "　　　改善による体力スコア改善の累積値（累積改善スコア）＝" + FormatFixed(n * (improved - c), 1) + "点" +
           kCrLf;
      p += "　　　累積改善スコア１点がもたらす人手増＝" + FormatFixed(20.0 * 12 / (c - 20), 1) + "人日" + kCrLf;
      p += "　　　累積改善スコア１点がもたらす経費削減効果＝¥" + FormatFixed(1000.0 * 8 * 20 * 12 / (c - 20) / 10000, 1) +
           "万円" + kCrLf;
    }
  }
  const BandStat& a = r.Kind[si];
  const BandStat& b = r.Improved[si];
  // Compared only when both have persons and the improved total is not smaller. Bands 1,2,5,4...
  // example: current 2,3,5,4,1 and improved 1,2,5,5,2 give fewer = 2 and more = 2.
  if (a.total > 0 && b.total > 0 && b.total >= a.total) {
    const int fewer = (a.band[1] + a.band[2]) - (b.band[1] + b.band[2]);
    const int more = (b.band[4] + b.band[5]) - (a.band[4] + a.band[5]);
    if (fewer > 0 && more > 0)
      p += "・体力が不良あるいはやや不良と判定される人は" + std::to_string(fewer) +
           "人減り、良好あるいはやや良好と判定される人は" + std::to_string(more) + "人増えます。" + kCrLf;
    else if (fewer > 0)
      p += "・体力が不良あるいはやや不良と判定される人は" + std::to_string(fewer) + "人減ります。" + kCrLf;
    else if (more > 0)
      p += "・体力が良好あるいはやや良好と判定される人は" + std::to_string(more) + "人増えます。" + kCrLf;
  }
  const std::string r45 = Repeat("－", 45);
  p += r45 + kCrLf;
  p += std::string("　　　　　　　　　不　良　　 やや不良　　　普　通　　  やや良好　　　良　好  　　 総　計") + kCrLf;
  p += r45 + kCrLf;
  p += BandRow("現状 の 体力", a);
  p += BandRow("改善後の体力", b);
  p += r45 + kCrLf + kCrLf;
}

// Steps 6 to 8: health, work and exercise.
void Measures(std::string& p, const SolkState& solk, const DeptResult& r, int s) {
  const int n = r.NSelected;
  const double n1 = r.GroupMean(Health, s), n2 = r.GroupMean(Work, s), n3 = r.GroupMean(Exercise, s);
  // The health gain left after the parts passing through work and exercise; it is shown only when
  // below -0.01.
  const float h = static_cast<float>(n1 - solk.Eval.ViaHealth(1, s) * n2 - solk.Eval.ViaHealth(2, s) * n3);
  if (h < -0.01f) {
    p += "○健康の問題を完全に解決すれば、体力スコアは平均" + FormatFixed(-h, 2) + "点（累積で" +
         FormatFixed(-static_cast<double>(h) * n, 1) + "点）改善する可能性があります。" + kCrLf;
    Advice(p, solk, r.Points(s, Health), s);
    p += kCrLf;
  }
  if (n2 < -0.01) {
    p += "○仕事の問題を完全に解決すれば、体力スコアは平均" + FormatFixed(-n2, 2) + "点（累積で" +
         FormatFixed(-n2 * n, 1) + "点）改善する可能性があります。" + kCrLf;
    if (!r.Points(s, Work).empty()) {
      p += std::string("　仕事の改善のポイントは以下の通りです。") + kCrLf;
      Advice(p, solk, r.Points(s, Work), s);
    }
    p += kCrLf;
  }
  // Everyone without answer 1 to factor 23 counts, non-answerers included; a positive effect of
  // that answer times their number is the possible gain.
  const int notExercising = n - r.AnswerCount(23, 1);
  const double e = solk.Eval.CatEffect(23, s, 1);
  if (e > 0 && notExercising * e > 0.01)
    p += "○運動をしていない" + std::to_string(notExercising) + "人の職員が週１回以上の運動をすれば、体力スコアは平均" +
         FormatFixed(e * notExercising / n, 2) + "点（累積で" + FormatFixed(e * notExercising, 1) +
         "点）改善する可能性があります。" + kCrLf + kCrLf;
}

void CommentSections(ReportView& doc, const SolkState& solk, const DeptResult& r, bool detailed) {
  // Detailed mode writes the first three entries of kCommentSections, otherwise only the first.
  const int sections = detailed ? 3 : 1;
  for (int k = 0; k < sections; ++k) {
    const CommentSection& section = kCommentSections[k];
    const int s = section.kind;
    const auto si = static_cast<std::size_t>(s);
    doc.Text(std::string(kCrLf) + section.heading);
    doc.Text(kCrLf);
    // Only the first section puts its current state and its measures on separate pages; p is
    // cleared so the measures start a fresh text.
    if (k == 0) {
      doc.Text("\r\n１）総合体力の現状と改善効果の予想");
      doc.Text(kCrLf);
    }
    std::optional<double> current, improved;
    if (r.Kind[si].HasMean()) current = r.Kind[si].mean;
    if (r.Improved[si].HasMean()) improved = r.Improved[si].mean;
    std::string p;
    if (current)
      p += "○現在の貴社・貴部署の平均体力スコアは " + FormatFixed(*current, 1) + "点で、" + CurrentPhrase(*current) +
           kCrLf + kCrLf;
    if (improved) {
      p += std::string("○健康と仕事の問題をすべて解決しかつ運動をするよう改善すると次のような効果があります。") +
           kCrLf + "・平均体力スコアは";
      // The gain is stated only when improved exceeds current.
      if (current && *current < *improved) p += FormatFixed(*improved - *current, 1) + "点改善し、平均";
      p += FormatFixed(*improved, 1) + "点になります" + ImprovedPhrase(*improved) + kCrLf;
      Estimates(p, r, s, current, *improved);
    }
    if (k == 0) {
      doc.Text(p);
      doc.NewPage();
      doc.Text("\r\n２）総合体力の改善策について");
      doc.Text(kCrLf);
      p.clear();
    }
    Measures(p, solk, r, s);
    doc.Text(p);
    // A page break between sections, none after the last.
    if (k + 1 < sections) doc.NewPage();
  }
}

// The table of one factor group in the simple tally.
std::string TallyTable(const SolkState& solk, const DeptResult& r, int g) {
  const CommentList& cl = solk.Comments;
  std::size_t nameLength = 0, labelLength = 0;
  for (int f = 1; f <= kSolkFactors; ++f) {
    nameLength = std::max(nameLength, CodePointCount(cl.FactorName(f)));
    for (int c = 1; c <= std::min(cl.CatCount(f), kSolkMaxCats); ++c)
      labelLength = std::max(labelLength, CodePointCount(cl.CatLabel(c, f)));
  }
  const std::string r54 = Repeat("－", 54);
  // Full-width blanks as wide as the name and label columns plus 2, so the headings start over the
  // count column.
  const std::string w = FullWidthBlanks(nameLength + labelLength + 2);
  std::string t = r54 + kCrLf;
  t += w + "               　筋骨格系体力　　　　持久力系体力　　　　総 合 体 力" + kCrLf;
  t += w + "　　度数（％）　スコア　累積スコア　スコア　累積スコア　スコア　累積スコア" + kCrLf;
  t += r54 + kCrLf;
  const int n = r.NSelected;
  auto countCell = [n](int count) {
    if (n == 0) return std::string("    -(  -  )");
    return PadLeft(std::to_string(count), 6) + "(" +
           PadLeft(FormatPercent(count, n), 5) + ")";
  };
  for (int f = 1; f <= kSolkFactors; ++f) {
    if (cl.FactorGroup(f) != g) continue;
    const int cats = std::min(cl.CatCount(f), kSolkMaxCats);
    const std::string indent = FullWidthBlanks(CodePointCount(cl.FactorName(f)) + 1);
    int answered = 0;
    for (int i = 1; i <= cats; ++i) {
      const int count = r.AnswerCount(f, i);
      answered += count;
      // The first row of a factor carries its name; later rows an indent of the same width.
      t += (i == 1 ? cl.FactorName(f) + "　" : indent) + std::to_string(i) + ")" + cl.CatLabel(i, f);
      t += countCell(count);
      for (int s = 1; s <= kSolkKinds; ++s) {
        const double e = solk.Eval.CatEffect(f, s, i);
        // Per kind: the effect and the cumulative effect, effect × count.
        t += PadLeft(FormatFixed(e, 1), 8) + PadLeft(FormatFixed(e * count, 1), 12);
      }
      t += kCrLf;
    }
    std::string none = "無回答";
    if (labelLength > 3) none += FullWidthBlanks(labelLength - 3);
    // Unanswered = NSelected less the sum of the category counts; the label is padded to the
    // widest category label.
    t += indent + "　" + none + countCell(n - answered) + kCrLf;
  }
  t += r54 + kCrLf;
  return t;
}

// The tally's lines are as wide as 54 full-width characters and more; a
// line that wrapped would tear its columns apart, so the tally pages take
// the largest font size (in half points, 10 at most) at which the widest
// line fits between the margins.
double TallyFontSize(const ReportView& doc, const std::string& health, const std::string& rest) {
  int widest = 0;
  for (const std::string* text : {&health, &rest})
    for (const std::string& line : SplitLines(*text)) widest = std::max(widest, HalfWidthUnits(line));
  const double room = doc.PageWidth() - doc.MarginLeft() - doc.MarginRight();
  double size = 10;
  while (size > 6 && widest * size * 10 > room) size -= 0.5;
  return size;
}

void SimpleTally(ReportView& doc, const SolkState& solk, const DeptResult& r) {
  const std::string health =
      std::string("○健康関係（注意：ここのスコア・累積スコアには、仕事や運動を介したものも含まれています）") + kCrLf +
      TallyTable(solk, r, Health);
  const std::string rest = std::string("○仕事関係") + kCrLf + TallyTable(solk, r, Work) + "○運動関係" + kCrLf +
                           TallyTable(solk, r, Exercise);
  // The sheet's font size is saved and restored afterwards, so the tally's smaller size does not
  // carry over.
  const double sheetFont = doc.FontSize();
  doc.NewPage();
  doc.SetFontSize(TallyFontSize(doc, health, rest));
  doc.Text("\r\n５．全項目の単純集計結果");
  doc.Text(kCrLf);
  doc.Text(health);
  doc.NewPage();
  doc.Text("\r\n５．全項目の単純集計結果");
  doc.Text(kCrLf);
  doc.Text(rest);
  doc.SetFontSize(sheetFont);
}

}  // namespace

void WriteOverallSheet(ReportView& doc, const SolkState& solk, const DeptResult& result,
                       std::string_view deptCodes, bool detailed) {
  const SheetOrigin o = WriteSheetHeader(doc);
  Head(doc, o, result, deptCodes);
  ScoreChart(doc, o, result);
  TestChart(doc, o, result);
  doc.SetCurrentX(o.x);
  // The comment text starts 7290 below the origin, under both charts.
  doc.SetCurrentY(o.y + 7290);
  CommentSections(doc, solk, result, detailed);
  if (detailed) SimpleTally(doc, solk, result);
}

bool RunOverallEvaluation(App& app, Ui& ui, ReportView& doc, int first, int last, std::string_view deptCodes,
                          bool detailed) {
  DeptResult result;
  {
    ProgressScope progress(app, ui, kOverallProgressTitle);
    // The braces end the progress display before the abort check.
    result = AggregateDept(app, ui, first, last, deptCodes);
  }
  // On an abort nothing is written: the document is neither started nor ended.
  if (app.AbortRequested == 1) return false;
  StartSheetDocument(doc);
  WriteOverallSheet(doc, app.Solk, result, deptCodes, detailed);
  doc.EndDoc();
  return true;
}

}  // namespace talo
