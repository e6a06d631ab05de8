#pragma once
// Scoring of one person of a SOLK data file: the test values after
// combining trials, their standard scores against the reference curves,
// the three kind scores, the questionnaire categories, the effect sums per
// factor group and the score to be expected after improvement.
#include <array>
#include <optional>

#include "app/App.h"
#include "fitness/RefCurves.h"
#include "fitness/SolkState.h"

namespace talo {

// Every value may be missing (nullopt). Indexes are 1-based.
struct PersonResult {
  std::optional<float> Sex, Age;
  std::array<std::optional<double>, kSolkTests + 1> MeasureValue{};
  std::array<std::optional<double>, kSolkTests + 1> MeasureScore{};
  std::array<std::optional<double>, kSolkKinds + 1> KindScore{};
  std::array<std::optional<double>, kSolkKinds + 1> ImprovedScore{};
  std::array<std::optional<int>, kSolkFactors + 1> FactorCat{};
  // [g][s]
  std::array<std::array<double, kSolkKinds + 1>, kSolkGroups + 1> EffectSum{};
  std::array<std::array<int, kSolkKinds + 1>, kSolkGroups + 1> EffectCount{};
  std::array<std::array<double, kSolkKinds + 1>, kSolkGroups + 1> NegEffectSum{};
};

// Rounds to the nearest integer, halves to the even one (44.5 -> 44).
double RoundHalfEven(double v);

// EffectSum, EffectCount and NegEffectSum of every group and score kind
// from the answer categories in `p`, summed over the factors in order.
void SumEffects(const EvalFunction& ef, const CommentList& cl, PersonResult& p);

// Scores record `record` (1-based) of app.Doc.Cells with app.Solk's evaluation
// function and comment list. Reads nothing else and changes nothing.
PersonResult ScoreRecord(const App& app, int record);

}  // namespace talo
