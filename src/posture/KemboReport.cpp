/*
 * Builds the OWAS evaluation report in one pass over the records. KemboReport judges each record's
 * action category from items 2 to 5, lists the AC3 and AC4 points, and counts categories and
 * body-part codes per work-code column in a KemboCounts. WriteCrossTable turns the category counts
 * into a table with row percentages, and DrawPostureCharts draws the body-part counts. Count4 and
 * Pct5 format the numbers, while PadLeft and FitLeft align text by code points rather than bytes.
 */
#include "posture/KemboReport.h"

#include <cstdio>

#include "Version.h"
#include "app/Progress.h"
#include "editor/Validate.h"
#include "platform/Text.h"
#include "posture/Owas.h"

namespace talo {

namespace {

constexpr const char* kRule = "－－－－－－－－－－－－－－－－－－－－－－－－－－－";

std::string PadLeft(std::string_view text, std::size_t width) {
  // Pads by code points and never cuts: a text wider than `width` is returned whole.
  const std::size_t n = CodePointCount(text);
  return (n < width ? std::string(width - n, ' ') : std::string()) + std::string(text);
}

// Left-aligned in exactly `width` characters: padded or cut.
std::string FitLeft(std::string_view text, std::size_t width) {
  std::string s = FirstChars(text, width);
  const std::size_t n = CodePointCount(s);
  if (n < width) s.append(width - n, ' ');
  return s;
}

// The body-part row of a trimmed cell that is exactly one of the part's
// digits, else the part's missing row.
int PartRow(std::string_view cell, int maxCode, int firstRow) {
  const std::string t = Trim(cell);
  // Only a single character from '1' to the part's highest digit counts. For legs (maxCode 7,
  // firstRow 10), "3" maps to row 12, while "8", "" or "12" go to the missing row 17.
  if (t.size() == 1 && t[0] >= '1' && t[0] <= '0' + maxCode) return firstRow + (t[0] - '1');
  return firstRow + maxCode;
}

// count4 and "(pct5)" of one cell of the cross table.
std::string CrossCell(long long count, long long total) {
  // A column total of 0 shows "(  -  )" in place of a percentage.
  return Count4(count) + (total == 0 ? "(  -  )" : "(" + Pct5(count, total) + ")");
}

void WriteCrossTable(ReportView& doc, const KemboCounts& counts, const ItemDef& workItem) {
  const int n = counts.NWork;
  doc.Text(n > 0 ? "【各時点の姿勢のAC判定と作業コードとのクロス表】" : "【各時点の姿勢のAC判定の集計表】");
  doc.Text("\r\n\r\n");
  // There is one row per work code, one for records with another code, a header and a total row: 3
  // codes give 6 rows. With no codes, only the header and total rows remain.
  const int rows = n > 0 ? n + 3 : 2;
  doc.StartTable();
  doc.SetTableCols(7);
  doc.SetTableRows(rows);
  for (int c = 1; c <= 7; ++c) doc.SetTableColWidth(c, "0.9in");
  doc.SetTableColWidth(1, "1.2in");
  doc.SetTableCell(1, 1, n > 0 ? "作業コード" : "AC判定");
  for (int c = 1; c <= 4; ++c) doc.SetTableCell(1, c + 1, "AC" + std::to_string(c));
  doc.SetTableCell(1, 6, "欠損");
  doc.SetTableCell(1, 7, "計");
  doc.SetTableRowAlign(1, TableAlign::Center);
  if (n == 0) doc.SetTableRowAlign(2, TableAlign::Center);

  // sums[k] adds column k over every group, including the other-code group n + 1, so the total row
  // covers all records.
  std::array<long long, 6> sums{};
  long long grand = 0;
  for (int g = 1; g <= counts.Columns(); ++g) {
    long long total = 0;
    for (int k = 1; k <= 5; ++k) {
      total += counts.AcByWork[g][k];
      sums[k] += counts.AcByWork[g][k];
    }
    grand += total;
    // Without work codes, all records sit in group 1 and only the total row is written.
    if (n == 0) continue;
    const int row = g + 1;
    doc.SetTableCell(row, 1, g <= n ? PadLeft(std::to_string(g), 2) + ". " + Trim(workItem.Code(g).CodeLabel)
                                    : std::string("    欠損"));
    for (int k = 1; k <= 5; ++k) doc.SetTableCell(row, k + 1, CrossCell(counts.AcByWork[g][k], total));
    doc.SetTableCell(row, 7, Count4(total) + (total == 0 ? "(  -  )" : "(100.0)"));
  }
  doc.SetTableCell(rows, 1, n > 0 ? "    計" : "度数(%)");
  for (int k = 1; k <= 5; ++k) doc.SetTableCell(rows, k + 1, CrossCell(sums[k], grand));
  doc.SetTableCell(rows, 7, Count4(grand) + (grand == 0 ? "(  -  )" : "(100.0)"));
  doc.SetTableBorders(true);
  doc.EndTable();
  doc.Text("\r\n");
  if (n > 0) doc.Text("注）表中の数字は度数、括弧内は横％値である。\r\n");
  doc.Text("\r\n\r\n\r\n\r\n");
}

}  // namespace

KemboCounts::KemboCounts(int nWork)
    : NWork(nWork), AcByWork(static_cast<std::size_t>(Columns() + 1)), PartByWork(static_cast<std::size_t>(Columns() + 1)) {
  for (auto& row : AcByWork) row.fill(0);
  for (auto& row : PartByWork) row.fill(0);
}

std::string Count4(long long x) { return PadLeft(std::to_string(x), 4); }

std::string Pct5(long long count, long long total) {
  if (total == 0) return "  -  ";
  // Tenths of a per cent, rounded half away from zero on the exact quotient.
  const bool negative = (count < 0) != (total < 0);
  const long long num = (count < 0 ? -count : count) * 1000;
  const long long den = total < 0 ? -total : total;
  // Rounds half up on the magnitude with integers. For 1 of 12, num is 1000 and den is 12, so
  // (2000 + 12) / 24 = 83 tenths, shown as "  8.3".
  long long tenths = (2 * num + den) / (2 * den);
  if (negative) tenths = -tenths;
  const long long whole = (tenths < 0 ? -tenths : tenths) / 10;
  const long long frac = (tenths < 0 ? -tenths : tenths) % 10;
  return PadLeft((tenths < 0 ? "-" : "") + std::to_string(whole) + "." + std::to_string(frac), 5);
}

bool KemboReport(App& app, Ui& ui, ReportView& doc) {
  app.AbortRequested = 0;
  const ItemDef& workItem = app.Doc.ItemTable[7];
  // A negative NCode is treated as no work codes.
  const int n = std::max(workItem.NCode, 0);
  KemboCounts counts(n);

  doc.SetPaperSize(PaperSize::A4);
  doc.SetOrientation(Orientation::Portrait);
  doc.StartDoc();
  doc.Text("OWAS法による作業姿勢評価システム KEMBO ver." + std::to_string(VersionMajor) + "." +
           std::to_string(VersionMinor) + "." + std::to_string(VersionRevision) +
           "　　TALO/KEMBO/SOLK 開発グループ\r\n");
  doc.Text("\r\n\r\n");

  doc.Text("【各時点の姿勢のAC判定の集計表】\r\n\r\n");
  doc.Text("　時　刻　　 OWASコード(AC)　作業コード　コメント\r\n");
  doc.Text(std::string(kRule) + "\r\n");
  BeginProgress(app, ui, "KEMBO評価集計中");
  const CellStore& cells = app.Doc.Cells;
  std::vector<std::string> workTexts(static_cast<std::size_t>(n + 1));
  // workTexts[i] is the text "i". The record's item 7, after ValidateValue on a copy, must equal
  // one of them, else the record falls to group n + 1.
  for (int i = 1; i <= n; ++i) workTexts[static_cast<std::size_t>(i)] = std::to_string(i);
  int k = 0;
  for (int r = 1; r <= app.Doc.NEntRec; ++r) {
    int g = 1;
    if (n > 0) {
      std::string work(cells.Text(r, 7));
      ValidateValue(app.Doc.ItemTable, work, 7);
      g = n + 1;
      for (int i = 1; i <= n; ++i)
        if (workTexts[static_cast<std::size_t>(i)] == work) {
          g = i;
          break;
        }
    }
    const std::string ac = JudgeAc(app.Kembo, cells.Text(r, 2), cells.Text(r, 3), cells.Text(r, 4), cells.Text(r, 5));
    // An empty judgement counts in row 5; any other is parsed as a number, so the index stays
    // inside the six-slot row only while JudgeAc returns "1" to "4".
    counts.AcByWork[g][ac.empty() ? 5 : std::stoi(ac)] += 1;
    if (ac == "3" || ac == "4") {
      // Layout of a listed point: time right-aligned in 10, six spaces, the four codes joined,
      // "(ac)", seven spaces, the work code fitted to 12, then the comment.
      std::string line = PadLeft(cells.Text(r, 1), 10) + std::string(6, ' ');
      for (int item = 2; item <= 5; ++item) line += Trim(cells.Text(r, item));
      line += "(" + ac + ")" + std::string(7, ' ');
      line += FitLeft(Trim(cells.Text(r, 7)), 12);
      line += Trim(cells.Text(r, 8));
      doc.Text(line + "\r\n");
      ++k;
    }
    // Each record adds one count to each of the four body-part ranges, so every range sums to the
    // group's record count.
    auto& parts = counts.PartByWork[g];
    parts[PartRow(cells.Text(r, 2), 4, 1)] += 1;
    parts[PartRow(cells.Text(r, 3), 3, 6)] += 1;
    parts[PartRow(cells.Text(r, 4), 7, 10)] += 1;
    parts[PartRow(cells.Text(r, 5), 3, 18)] += 1;
    // On abort the document ends where it stopped, without the table or charts, and false is
    // returned.
    if (ProgressCheckpoint(app, ui, static_cast<float>(r) / static_cast<float>(app.Doc.NEntRec))) {
      doc.EndDoc();
      EndProgress(app, ui);
      return false;
    }
  }
  EndProgress(app, ui);
  if (k > 0) doc.Text(std::string(kRule) + "\r\n");
  doc.Text("AC3とAC4の時点数： " + std::to_string(k) + "\r\n\r\n");
  doc.Text("\r\n\r\n");
  // More than ten listed points start the tables on a new page.
  if (k > 10) doc.NewPage();

  WriteCrossTable(doc, counts, workItem);
  DrawPostureCharts(doc, counts, workItem);
  doc.EndDoc();
  return true;
}

}  // namespace talo
