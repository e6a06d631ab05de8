// The posture-code charts of the OWAS evaluation report: per group of
// records, the count and share of every back, arms and legs code, a marker
// on a scale of 0 to 100 % of working time and the action categories that
// apply to each tenth of it.
#include <string>

#include "platform/Text.h"
#include "posture/KemboReport.h"

namespace talo {

namespace {

// The OWAS action categories of one chart row by share of working time.
struct ChartRow {
  int codeRow;             // row of PartByWork
  const char* label;
  const char* bands[10];   // category printed in each tenth
  int boundaries[2];       // band boundaries in tenths (0 = none)
  bool splitFirst;         // the first band holds "1 2", split by a diagonal
};

const ChartRow kRows[14] = {
    {1, "背部　1.まっすぐ", {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}, {0, 0}, false},
    {2, "　　　2.前屈か後屈", {"1", "1", "1", "2", "2", "2", "2", "2", "3", "3"}, {3, 8}, false},
    {3, "　　　3.ひねりか側屈", {"1", "1", "2", "2", "2", "3", "3", "3", "3", "3"}, {2, 5}, false},
    {4, "　　　4.ひねりと側屈", {"1 2", "2", "2", "3", "3", "3", "3", "4", "4", "4"}, {3, 7}, true},
    {6, "上肢　1.両腕とも肩下", {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}, {0, 0}, false},
    {7, "　　　2.片腕が肩上", {"1", "1", "1", "2", "2", "2", "2", "2", "3", "3"}, {3, 8}, false},
    {8, "　　　3.両腕とも肩上", {"1", "1", "2", "2", "2", "2", "2", "3", "3", "3"}, {2, 7}, false},
    {10, "下肢　1.椅子座", {"1", "1", "1", "1", "1", "1", "1", "1", "1", "2"}, {9, 0}, false},
    {11, "　　　2.両足曲げずに立つ", {"1", "1", "1", "1", "1", "1", "1", "1", "2", "2"}, {8, 0}, false},
    {12, "　　　3.片足曲げずに立つ", {"1", "1", "1", "2", "2", "2", "2", "2", "3", "3"}, {3, 8}, false},
    {13, "　　　4.両膝曲げて立つ", {"1 2", "2", "2", "3", "3", "3", "3", "4", "4", "4"}, {3, 7}, true},
    {14, "　　　5.片膝曲げて立つ", {"1 2", "2", "2", "3", "3", "3", "3", "4", "4", "4"}, {3, 7}, true},
    {15, "　　　6.膝立ち", {"1", "1", "2", "2", "2", "3", "3", "3", "3", "3"}, {2, 5}, false},
    {16, "　　　7.歩行か移動", {"1", "1", "1", "1", "1", "1", "1", "1", "2", "2"}, {8, 0}, false},
};

// Judgement steps: below limits[0] texts[0], below limits[1] texts[1], ...,
// and texts[count] from the last limit on. Limits are per cent.
struct Steps {
  int count;
  int limits[5];
  const char* texts[6];
};

const Steps& StepsOf(int row) {
  static const Steps kOne = {0, {}, {"1"}};
  static const Steps kBack2 = {4, {25, 35, 75, 85}, {"1", "1・2", "2", "2・3", "3"}};
  static const Steps kBack3 = {4, {15, 25, 45, 55}, {"1", "1・2", "2", "2・3", "3"}};
  static const Steps kSplit = {5, {10, 25, 35, 65, 75}, {"1・2", "2", "2・3", "3", "3・4", "4"}};
  static const Steps kArms3 = {4, {15, 25, 65, 75}, {"1", "1・2", "2", "2・3", "3"}};
  static const Steps kLegs1 = {2, {85, 95}, {"1", "1・2", "2"}};
  static const Steps kLegs2 = {2, {75, 85}, {"1", "1・2", "2"}};
  switch (row) {
    case 2: case 6: case 10: return kBack2;
    case 3: case 13: return kBack3;
    case 4: case 11: case 12: return kSplit;
    case 7: return kArms3;
    case 8: return kLegs1;
    case 9: case 14: return kLegs2;
    default: return kOne;
  }
}

// Rows of PartByWork that hold the valid codes of the body part of a row.
int PartFirst(int codeRow) { return codeRow <= 4 ? 1 : codeRow <= 8 ? 6 : 10; }
int PartLast(int codeRow) { return codeRow <= 4 ? 4 : codeRow <= 8 ? 8 : 16; }

// Starts a text at (x, y) as a placed text.
void TextAt(ReportView& doc, double x, double y, const std::string& text) {
  doc.SetCurrentX(x);
  doc.SetCurrentY(y);
  doc.Text(text);
}

void Centred(ReportView& doc, double x, double y, const std::string& text) {
  TextAt(doc, x - doc.TextWidth(text) / 2, y, text);
}

}  // namespace

std::string ShareJudgement(int row, long long count, long long total) {
  const Steps& steps = StepsOf(row);
  int i = 0;
  // Compared on the exact quotient: count / total x 100 >= limit.
  while (i < steps.count && count * 100 >= static_cast<long long>(steps.limits[i]) * total) ++i;
  return steps.texts[i];
}

void DrawPostureCharts(ReportView& doc, const KemboCounts& counts, const ItemDef& workItem) {
  const double H = 1.1 * doc.TextHeight("下肢");
  const double W1 = doc.TextWidth(" 背部");
  const double W2 = doc.TextWidth(" 2.両足曲げずに立つ ");
  const double W3 = doc.TextWidth(" 9999 (100.0)");
  const double W4 = doc.TextWidth(" 2・3");
  const double Wc = 1.1 * doc.TextWidth("1/2");
  const double Wch = doc.TextWidth("下");

  doc.Text("【姿勢コード別の集計結果表示】\r\n");
  doc.Text("\r\n\r\n");
  const int n = counts.NWork;
  const int groups = n > 0 ? n + 1 : 1;
  for (int group = 0; group < groups; ++group) {
    if (doc.CurrentY() + 20 * H + doc.MarginBottom() > doc.PageHeight()) doc.NewPage();
    if (n > 0) {
      doc.Text(group == 0 ? std::string("　＜全体＞") : "　＜" + Trim(workItem.Code(group).CodeLabel) + "＞");
      doc.Text("\r\n\r\n");
    }
    doc.Text("\r\n");
    const double X0 = doc.CurrentX() + 1.5 * H;
    const double Y0 = doc.CurrentY();
    const double Xa = X0 + W1 + W2 + W3 + W4;
    const double Xe = Xa + 10 * Wc;

    doc.SetBrushStyle(BrushStyle::Transparent);
    doc.DrawRectangle(X0, Y0, Xe, Y0 + 14 * H);
    doc.SetBrushStyle(BrushStyle::Solid);
    doc.DrawLine(X0, Y0 + 4 * H, Xe, Y0 + 4 * H);
    doc.DrawLine(X0, Y0 + 7 * H, Xe, Y0 + 7 * H);
    for (int q = 1; q <= 13; ++q) doc.DrawLine(X0 + W1 + W2, Y0 + q * H, Xe, Y0 + q * H);
    for (double x : {X0 + W1 + W2, X0 + W1 + W2 + W3, Xa, Xe}) doc.DrawLine(x, Y0, x, Y0 + 14 * H);
    doc.SetPenStyle(PenStyle::Dot);
    for (int p = 1; p <= 9; ++p) doc.DrawLine(Xa + p * Wc, Y0, Xa + p * Wc, Y0 + 14 * H);
    doc.SetPenStyle(PenStyle::Solid);

    const double yHead = Y0 - H;
    Centred(doc, X0 + W1 / 2, yHead, "項目");
    TextAt(doc, X0 + W1, yHead, "  コード");
    Centred(doc, X0 + W1 + W2 + W3 / 2, yHead, "度数(%)");
    Centred(doc, X0 + W1 + W2 + W3 + W4 / 2, yHead, "AC");
    for (int p = 0; p <= 5; ++p) Centred(doc, Xa + 2 * p * Wc, yHead, std::to_string(20 * p) + "%");

    // The group's counts: the whole file sums the work codes 1..n, so that
    // records without a valid work code stay out of every chart.
    std::array<long long, 22> count{};
    for (int row = 1; row <= 21; ++row) {
      if (n > 0 && group == 0) {
        for (int g = 1; g <= n; ++g) count[row] += counts.PartByWork[g][row];
      } else {
        count[row] = counts.PartByWork[n > 0 ? group : 1][row];
      }
    }

    for (int j = 1; j <= 14; ++j) {
      const ChartRow& chart = kRows[j - 1];
      const double yj = Y0 + (j - 1) * H;
      const double yText = yj + 0.05 * H;
      TextAt(doc, X0 + Wch / 4, yText, chart.label);
      for (int c = 1; c <= 10; ++c) Centred(doc, Xa + (c - 1) * Wc + Wc / 2, yText, chart.bands[c - 1]);
      for (int k : chart.boundaries)
        if (k > 0) doc.DrawLine(Xa + (k + 0.5) * Wc, yj, Xa + (k - 0.5) * Wc, yj + H);
      if (chart.splitFirst) doc.DrawLine(Xa, yj + H, Xa + Wc, yj);

      long long D = 0;
      for (int row = PartFirst(chart.codeRow); row <= PartLast(chart.codeRow); ++row) D += count[row];
      const long long x = count[chart.codeRow];
      Centred(doc, X0 + W1 + W2 + W3 / 2, yText, Count4(x) + (D == 0 ? " (  -  )" : " (" + Pct5(x, D) + ")"));
      if (D > 0) {
        const double s = static_cast<double>(x) / static_cast<double>(D) * 100;
        doc.DrawRectangle(Xa + s / 10 * Wc - 0.1 * Wc, yj + 0.05 * H, Xa + s / 10 * Wc + 0.1 * Wc,
                          yj + H - 0.05 * H);
        Centred(doc, X0 + W1 + W2 + W3 + W4 / 2, yText, ShareJudgement(j, x, D));
      }
    }
    doc.SetCurrentX(doc.MarginLeft());
    doc.SetCurrentY(Y0 + 20 * H);
  }
}

}  // namespace talo
