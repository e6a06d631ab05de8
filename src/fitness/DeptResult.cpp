/*
 * Builds one DeptResult over a record range. AggregateDept scores each record and keeps those
 * whose item-3 code passes DeptSelected, accumulating each kept person through AddPerson into
 * counts, sums and sums of squares. FinishDept then turns the sums into means and deviations and
 * totals the band counts. It also derives the department's improvement points per score kind and
 * factor group from the answer counts and the category effects of the evaluation function.
 * FinishDept must run after the last AddPerson, because the means and the points are only valid
 * then.
 */
#include "fitness/DeptResult.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Progress.h"
#include "fitness/SheetFormat.h"
#include "platform/Text.h"

namespace talo {
namespace {

void AddBand(BandStat& stat, const std::optional<double>& v) {
  if (!v) return;
  stat.Add(*v);
  // Band slots 1 to 5 are the ones FinishDept totals.
  ++stat.band[static_cast<std::size_t>(JudgementBand(*v))];
}

// Improvement points of one factor for score kind s (the rules for 2 and 3
// answer categories).
void FactorPoints(PointList& list, int f, int s, const DeptResult& r, const SolkState& solk) {
  const int cats = solk.Comments.CatCount(f);
  const int ref = solk.Comments.RefCat(f);
  auto e = [&](int c) { return solk.Eval.CatEffect(f, s, c); };
  auto n = [&](int c) { return r.AnswerCount(f, c); };
  // With three categories and reference 1, when both other categories lower the score, they become
  // one point under category 2 with a count-weighted effect. For example, e(2) = -1.5 with 4
  // answers and e(3) = -3 with 2 answers give -12.
  if (cats == 3 && ref == 1 && e(2) < 0 && e(3) < 0) {
    if (n(2) + n(3) >= 1) list.push_back({f, 2, e(2) * n(2) + e(3) * n(3)});
    return;
  }
  // This is the mirror case with reference 3, merged under category 2.
  if (cats == 3 && ref == 3 && e(1) < 0 && e(2) < 0) {
    if (n(1) + n(2) >= 1) list.push_back({f, 2, e(1) * n(1) + e(2) * n(2)});
    return;
  }
  // Otherwise each non-reference category that has answers and a negative effect is its own point,
  // weighted by its answer count.
  for (int k = 1; k <= std::min(cats, kSolkMaxCats); ++k)
    if (k != ref && n(k) > 0 && e(k) < 0) list.push_back({f, k, e(k) * n(k)});
}

}  // namespace

void ValueStat::Finish() {
  if (n >= 1) mean = sum / n;
  // Gives the sample deviation from the running sums, floored at 0 against rounding. For example,
  // values 2 and 4 give sum 6, sumSq 20, mean 3 and (20 - 18) / 1 = 2, so sd is √2.
  if (n >= 2) sd = std::sqrt(std::max(0.0, sumSq - n * mean * mean) / (n - 1));
}

bool DeptSelected(std::string_view dept, std::string_view codes) {
  if (codes.empty()) return true;
  const std::string_view d = TrimView(dept);
  if (d.empty()) return false;
  // Wrapping both sides in commas matches whole codes only: "1,3" becomes ",1,3,", and a dept of
  // "13" searches for ",13," and fails.
  const std::string list = "," + AsciiLower(codes) + ",";
  return list.find("," + AsciiLower(d) + ",") != std::string::npos;
}

void AddPerson(DeptResult& r, const PersonResult& p) {
  ++r.NSelected;
  for (std::size_t m = 1; m <= kSolkTests; ++m) {
    if (p.MeasureValue[m]) r.Value[m].Add(*p.MeasureValue[m]);
    if (p.MeasureScore[m]) r.Score[m].Add(*p.MeasureScore[m]);
  }
  for (std::size_t s = 1; s <= kSolkKinds; ++s) {
    AddBand(r.Kind[s], p.KindScore[s]);
    AddBand(r.Improved[s], p.ImprovedScore[s]);
  }
  for (std::size_t f = 1; f <= kSolkFactors; ++f)
    if (auto c = p.FactorCat[f]; c && *c >= 1 && *c <= kSolkMaxCats) ++r.Answers[f][static_cast<std::size_t>(*c)];
  // Health and work count for the persons who answered a factor of the
  // group; exercise for everybody.
  for (std::size_t s = 1; s <= kSolkKinds; ++s) {
    if (p.EffectCount[Health][s] > 0) r.Group[Health][s].Add(p.NegEffectSum[Health][s]);
    if (p.EffectCount[Work][s] > 0) r.Group[Work][s].Add(p.NegEffectSum[Work][s]);
    // Exercise is added for every selected person, so its mean divides by NSelected.
    r.Group[Exercise][s].Add(p.NegEffectSum[Exercise][s]);
  }
}

void FinishDept(DeptResult& r, const SolkState& solk) {
  for (std::size_t m = 1; m <= kSolkTests; ++m) {
    r.Value[m].Finish();
    r.Score[m].Finish();
  }
  for (std::size_t s = 1; s <= kSolkKinds; ++s)
    for (BandStat* b : {&r.Kind[s], &r.Improved[s]}) {
      b->Finish();
      // The total counts only persons whose score fell into bands 1 to 5.
      b->total = b->band[1] + b->band[2] + b->band[3] + b->band[4] + b->band[5];
    }
  for (auto& byKind : r.Group)
    for (ValueStat& v : byKind) v.Finish();
  for (int s = 1; s <= kSolkKinds; ++s)
    for (int g = 1; g <= kSolkGroups; ++g) {
      PointList& list = r.DeptPoints[static_cast<std::size_t>(s)][static_cast<std::size_t>(g)];
      list.clear();
      for (int f = 1; f <= kSolkFactors; ++f)
        if (solk.Comments.FactorGroup(f) == g) FactorPoints(list, f, s, r, solk);
      SortPoints(list);
    }
}

DeptResult AggregateDept(App& app, Ui& ui, int first, int last, std::string_view deptCodes) {
  app.AbortRequested = 0;
  DeptResult result;
  for (int r = first; r <= last; ++r) {
    if (DeptSelected(app.Doc.Cells.Text(r, 3), deptCodes)) AddPerson(result, ScoreRecord(app, r));
    // Gives the fraction done, e.g. first 11, last 20, r 15 gives 5/10. An abort breaks out, but
    // the persons added so far are still finished.
    if (ProgressCheckpoint(app, ui, static_cast<float>(r - first + 1) / static_cast<float>(last - first + 1)))
      break;
  }
  FinishDept(result, app.Solk);
  return result;
}

}  // namespace talo
