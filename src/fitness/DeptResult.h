#pragma once
// The aggregation of the overall evaluation: the persons of a record range
// that belong to the chosen departments, their means and standard
// deviations, band counts, answer counts and the department's improvement
// points with their cumulative effect.
#include <array>
#include <string_view>

#include "app/App.h"
#include "app/Ui.h"
#include "fitness/IndividualSheet.h"
#include "fitness/ScoreRecord.h"
#include "fitness/SolkState.h"

namespace talo {

// Count, sum and sum of squares of the values present; mean and standard
// deviation once Finish has run.
struct ValueStat {
  int n = 0;
  double sum = 0, sumSq = 0;
  double mean = 0, sd = 0;
  bool HasMean() const { return n >= 1; }
  bool HasSd() const { return n >= 2; }
  void Add(double v) {
    ++n;
    sum += v;
    sumSq += v * v;
  }
  void Finish();
};

// A kind score or improved score: the statistics plus the persons per
// judgement band (1..5) and their total.
struct BandStat : ValueStat {
  std::array<int, 6> band{};
  int total = 0;
};

struct DeptResult {
  int NSelected = 0;
  std::array<ValueStat, kSolkTests + 1> Value{};      // MeasureValue(m)
  std::array<ValueStat, kSolkTests + 1> Score{};      // MeasureScore(m)
  std::array<BandStat, kSolkKinds + 1> Kind{};        // KindScore(s)
  std::array<BandStat, kSolkKinds + 1> Improved{};    // ImprovedScore(s)
  std::array<std::array<int, kSolkMaxCats + 1>, kSolkFactors + 1> Answers{};  // [f][c]
  // NegEffectSum of the persons, [g][s]; the mean is 0 with no person.
  std::array<std::array<ValueStat, kSolkKinds + 1>, kSolkGroups + 1> Group{};
  std::array<std::array<PointList, kSolkGroups + 1>, kSolkKinds + 1> DeptPoints;  // [s][g]

  int AnswerCount(int f, int c) const {
    return Answers[static_cast<std::size_t>(f)][static_cast<std::size_t>(c)];
  }
  double GroupMean(int g, int s) const {
    const ValueStat& v = Group[static_cast<std::size_t>(g)][static_cast<std::size_t>(s)];
    return v.HasMean() ? v.mean : 0;
  }
  const PointList& Points(int s, int g) const {
    return DeptPoints[static_cast<std::size_t>(s)][static_cast<std::size_t>(g)];
  }
};

// Whether a record with department code `dept` (item 3) is selected by the
// normalised codes: all records when `codes` is empty; otherwise a code
// that is not blank and is one of the comma-separated codes, letter case
// ignored ("1,3" selects 1 and 3, not 13).
bool DeptSelected(std::string_view dept, std::string_view codes);

// Adds one selected person.
void AddPerson(DeptResult& result, const PersonResult& person);
// Means, deviations, band totals and the improvement points.
void FinishDept(DeptResult& result, const SolkState& solk);

// Scores the selected records of first..last with progress and abort;
// leaves AbortRequested = 1 when the user aborted.
DeptResult AggregateDept(App& app, Ui& ui, int first, int last, std::string_view deptCodes);

}  // namespace talo
