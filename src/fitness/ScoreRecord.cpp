#include "fitness/ScoreRecord.h"

#include <cmath>
#include <limits>

#include "platform/Text.h"

namespace talo {
namespace {

// Record items of the SOLK layout.
constexpr int kItemSex = 5, kItemAge = 6, kItemHeight = 7, kItemWeight = 8;

// Item of each questionnaire answer, with its highest category; 0 for the
// factors computed from numbers.
struct FactorSource {
  int item;
  int maxCat;
};
constexpr std::array<FactorSource, kSolkFactors + 1> kFactorItems = {{
    {0, 0},                                                   // unused
    {4, 2},   {0, 0},   {9, 3},   {10, 2},                    // 1-4 (2: BMI)
    {11, 3},  {12, 3},  {13, 3},  {14, 3},  {15, 3},          // 5-9
    {16, 0},  {17, 0},  {18, 0},  {19, 0},                    // 10-13: numbers
    {20, 3},  {21, 3},  {22, 3},  {23, 3},  {24, 3},  {25, 3}, {26, 3}, {27, 3},  // 14-21
    {28, 2},  {46, 2},                                        // 22, 23
}};

// Thresholds of the numeric factors 10 to 13: below t1 -> 1, below t2 -> 2.
constexpr std::array<std::array<double, 2>, 4> kFactorThresholds = {{{8, 10}, {30, 90}, {1, 5}, {5, 7}}};

// The value of a cell as a single-precision number: blanks trimmed; empty,
// not a number, or too large for single precision is missing.
std::optional<float> ReadValue(const App& app, int record, int item) {
  std::string_view text = TrimView(app.Doc.Cells.Text(record, item));
  if (text.empty()) return std::nullopt;
  auto v = ParseDouble(text);
  if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*v);
}

std::optional<double> Best(std::optional<float> a, std::optional<float> b) {
  if (a && b) return std::max<double>(*a, *b);
  if (a) return *a;
  if (b) return *b;
  return std::nullopt;
}

std::optional<double> Rounded(std::optional<double> v) {
  if (!v) return std::nullopt;
  return RoundHalfEven(*v);
}

std::optional<double> MeanOfPresent(const std::optional<double>* first, int count) {
  double sum = 0;
  int n = 0;
  for (int k = 0; k < count; ++k)
    if (first[k]) {
      sum += *first[k];
      ++n;
    }
  if (n == 0) return std::nullopt;
  return sum / n;
}

void MeasureValues(const App& app, int record, PersonResult& p) {
  auto v = [&](int item) { return ReadValue(app, record, item); };
  auto asDouble = [](std::optional<float> f) -> std::optional<double> {
    if (!f) return std::nullopt;
    return static_cast<double>(*f);
  };
  // 1: grip, best of each pair, mean of the two bests.
  std::optional<double> grips[2] = {Best(v(29), v(30)), Best(v(31), v(32))};
  p.MeasureValue[1] = Rounded(MeanOfPresent(grips, 2));
  p.MeasureValue[2] = Rounded(Best(v(33), v(34)));
  p.MeasureValue[3] = asDouble(v(35));
  p.MeasureValue[4] = Rounded(Best(v(36), v(37)));
  p.MeasureValue[5] = Rounded(Best(v(38), v(39)));
  std::optional<double> reactions[5];
  for (int k = 0; k < 5; ++k) reactions[k] = asDouble(v(40 + k));
  p.MeasureValue[6] = Rounded(MeanOfPresent(reactions, 5));
  p.MeasureValue[7] = asDouble(v(45));
}

void MeasureScores(PersonResult& p) {
  if (!p.Sex || !p.Age) return;
  for (int m = 1; m <= kSolkTests; ++m) {
    auto value = p.MeasureValue[static_cast<std::size_t>(m)];
    auto mean = RefMean(m, *p.Sex, *p.Age);
    auto sd = RefSd(m, *p.Sex, *p.Age);
    if (!value || !mean || !sd || *sd == 0) continue;
    double z;
    if (m == 5) {
      if (!(*value > 0)) continue;
      z = (std::log10(*value) - *mean) / *sd;
    } else if (m == 6) {
      z = -(*value - *mean) / *sd;  // a shorter reaction time is better
    } else {
      z = (*value - *mean) / *sd;
    }
    p.MeasureScore[static_cast<std::size_t>(m)] = 50 + 10 * z;
  }
}

void KindScores(PersonResult& p) {
  p.KindScore[Musculoskeletal] = MeanOfPresent(&p.MeasureScore[1], 4);
  p.KindScore[Endurance] = p.MeasureScore[7];
  auto a = MeanOfPresent(&p.MeasureScore[1], 6);
  auto b = p.MeasureScore[7];
  if (a && b) p.KindScore[Overall] = (*a + *b) / 2;
  else if (a) p.KindScore[Overall] = a;
  else p.KindScore[Overall] = b;
}

void FactorCategories(const App& app, int record, PersonResult& p) {
  for (int f = 1; f <= kSolkFactors; ++f) {
    const FactorSource& src = kFactorItems[static_cast<std::size_t>(f)];
    if (src.maxCat == 0) continue;
    auto v = ReadValue(app, record, src.item);
    if (!v) continue;
    for (int c = 1; c <= src.maxCat; ++c)
      if (*v == static_cast<float>(c)) p.FactorCat[static_cast<std::size_t>(f)] = c;
  }
  // 2: body-mass index class.
  auto height = ReadValue(app, record, kItemHeight);
  auto weight = ReadValue(app, record, kItemWeight);
  if (height && weight && *height != 0) {
    // BMI = weight / (height / 100)^2, compared as weight * 10000 against
    // limit * height^2. Both sides are exact in double for single-precision
    // readings, so a BMI of exactly 25 (160 cm, 64 kg) is class 3, where the
    // division by 1.6^2 would give 24.999999999999996.
    double w = static_cast<double>(*weight) * 10000;
    double hh = static_cast<double>(*height) * static_cast<double>(*height);
    p.FactorCat[2] = w < 21 * hh ? 1 : w < 25 * hh ? 2 : 3;
  }
  // 10 to 13: numbers classified by thresholds.
  for (int f = 10; f <= 13; ++f) {
    auto v = ReadValue(app, record, kFactorItems[static_cast<std::size_t>(f)].item);
    if (!v) continue;
    const auto& t = kFactorThresholds[static_cast<std::size_t>(f - 10)];
    double x = *v;
    p.FactorCat[static_cast<std::size_t>(f)] = x < t[0] ? 1 : x < t[1] ? 2 : 3;
  }
}

}  // namespace

void SumEffects(const EvalFunction& ef, const CommentList& cl, PersonResult& p) {
  p.EffectSum = {};
  p.EffectCount = {};
  p.NegEffectSum = {};
  for (int s = 1; s <= kSolkKinds; ++s) {
    for (int f = 1; f <= kSolkFactors; ++f) {
      auto c = p.FactorCat[static_cast<std::size_t>(f)];
      if (!c) continue;
      int g = cl.FactorGroup(f);
      if (g < 1 || g > kSolkGroups) continue;
      double e = ef.CatEffect(f, s, *c);
      auto gi = static_cast<std::size_t>(g), si = static_cast<std::size_t>(s);
      p.EffectSum[gi][si] += e;
      p.EffectCount[gi][si] += 1;
      if (e < 0) p.NegEffectSum[gi][si] += e;
    }
  }
}

namespace {

void ImprovedScores(const App& app, PersonResult& p) {
  const EvalFunction& ef = app.Solk.Eval;
  for (int s = 1; s <= kSolkKinds; ++s) {
    auto si = static_cast<std::size_t>(s);
    if (!p.KindScore[si]) continue;
    double n1 = p.NegEffectSum[Health][si], n2 = p.NegEffectSum[Work][si], n3 = p.NegEffectSum[Exercise][si];
    // The part of the health deficit that work and exercise do not explain.
    double h = n1 - ef.ViaHealth(1, s) * n2 - ef.ViaHealth(2, s) * n3;
    double improved = *p.KindScore[si] - n2 - n3 - h;
    double exercise = ef.CatEffect(23, s, 1);
    if (exercise > 0) improved += exercise;
    p.ImprovedScore[si] = improved;
  }
}

}  // namespace

double RoundHalfEven(double v) {
  double r = std::round(v);  // halves away from zero
  if (std::fabs(v - std::trunc(v)) == 0.5) r = 2 * std::round(v / 2);
  return r;
}

PersonResult ScoreRecord(const App& app, int record) {
  PersonResult p;
  p.Sex = ReadValue(app, record, kItemSex);
  p.Age = ReadValue(app, record, kItemAge);
  MeasureValues(app, record, p);
  MeasureScores(p);
  KindScores(p);
  FactorCategories(app, record, p);
  SumEffects(app.Solk.Eval, app.Solk.Comments, p);
  ImprovedScores(app, p);
  return p;
}

}  // namespace talo
