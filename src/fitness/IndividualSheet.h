#pragma once
// The individual fitness evaluation sheet "個人体力評価票": one page per
// person with the current and improved scores as bars on a 0-100 scale,
// the seven test results and advice built from the comment list.
#include <array>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Ui.h"
#include "fitness/ScoreRecord.h"
#include "fitness/SolkState.h"
#include "platform/ReportView.h"

namespace talo {

// One improvement point: factor f, answer category c and its effect (or,
// on the overall sheet, the cumulative effect of all persons).
struct PointEntry {
  int f = 0;
  int c = 0;
  double e = 0;
};
using PointList = std::vector<PointEntry>;

// Sorts by effect ascending (the largest loss first) with the exchange
// sort of the sheets: for k < l, entries k and l change places when
// e(k) > e(l).
void SortPoints(PointList& list);

// The person's improvement points: for each score kind s and factor group
// g, the answered factors of g whose effect on s is negative, sorted.
struct PersonPoints {
  std::array<std::array<PointList, kSolkGroups + 1>, kSolkKinds + 1> list;  // [s][g]
  const PointList& At(int s, int g) const {
    return list[static_cast<std::size_t>(s)][static_cast<std::size_t>(g)];
  }
};
PersonPoints BuildPersonPoints(const PersonResult& person, const SolkState& solk);

// What one sheet shows of a record.
struct PersonSheet {
  int record = 0;
  std::string name;  // item 1, trimmed
  std::string id;    // item 2, trimmed
  PersonResult result;
  PersonPoints points;
};

// Draws one sheet at the current page of `doc`.
void WriteIndividualSheet(ReportView& doc, const SolkState& solk, const PersonSheet& person, bool detailed);

// Scores record `record` of the grid and gathers what its sheet shows.
PersonSheet ScorePersonSheet(const App& app, int record);

inline constexpr const char* kIndividualProgressTitle = "SOLK個人評価票作成中";

// One sheet per record of first..last into `doc`, with progress and abort.
// Returns false (AbortRequested = 1) when the user aborted; the pages
// written so far stay in the ended document.
bool WriteIndividualSheets(App& app, Ui& ui, ReportView& doc, int first, int last, bool detailed);

}  // namespace talo
