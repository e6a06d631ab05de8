#pragma once
// The OWAS evaluation report "OWAS評価": the list of time points judged AC3
// or AC4, the cross table of action categories by work code and the charts
// of the posture codes by share of working time.
#include <array>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Ui.h"
#include "platform/ReportView.h"

namespace talo {

// Name of the report in the result window.
inline constexpr const char* kKemboReportName = "OWAS評価";

// Counts of one report run by work-code column g = 1 .. nW + 1 (index 0
// unused): with n work codes, g = the work code for a record whose code is
// one of them and n + 1 for any other; without work codes every record
// counts in g = 1.
struct KemboCounts {
  int NWork = 0;  // n, the number of work codes of item 7
  // Rows 1-4 AC1-AC4, row 5 not judged (index 0 unused).
  std::vector<std::array<int, 6>> AcByWork;
  // Rows 1-4 back codes, 5 back missing; 6-8 arms, 9 missing; 10-16 legs,
  // 17 missing; 18-20 load, 21 missing (index 0 unused).
  std::vector<std::array<int, 22>> PartByWork;

  explicit KemboCounts(int nWork = 0);
  int Columns() const { return (NWork > 0 ? NWork : 1) + 1; }  // nW + 1
};

// count4: the decimal right-aligned in 4 characters.
std::string Count4(long long x);
// pct5 of count / total x 100: one decimal, halves rounded away from zero
// on the exact quotient, right-aligned in 5 characters ("  8.3", "100.0").
std::string Pct5(long long count, long long total);

// Writes the report into `doc` (A4 portrait, a new document) from the
// records of the open file, with the progress display of the record loop.
// False when the user aborted: the document then ends where it stopped.
// The records are only read.
bool KemboReport(App& app, Ui& ui, ReportView& doc);

// The charts of the posture codes, at the document's current position.
void DrawPostureCharts(ReportView& doc, const KemboCounts& counts, const ItemDef& workItem);

// The judgement of chart row j (1-14) for a share of count / total of the
// body part's valid observations: "1", "1・2", "2", ... (total > 0).
std::string ShareJudgement(int row, long long count, long long total);

}  // namespace talo
