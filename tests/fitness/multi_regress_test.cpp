// The regression against an independent least-squares solver (Householder
// QR on the raw observations), on data sets made here, and the fitted
// evaluation function against the same solver.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fitness/EvalFunction.h"
#include "fitness/FitPopulation.h"
#include "fitness/MakeEvalFunction.h"
#include "fitness/MultiRegress.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

namespace talo {
namespace {

using Rows = std::vector<std::vector<double>>;

// Least squares of y on [1, x...] by Householder QR. Returns the
// coefficients: [0] the constant, then one per column of x.
std::vector<double> LeastSquares(const Rows& x, const std::vector<double>& y) {
  // n is the number of observations and k the number of design columns counting the constant, so
  // three explanatory variables give k = 4; with no rows at all k is 1.
  const std::size_t n = y.size(), k = x.empty() ? 1 : x[0].size() + 1;
  // a is the n×k design matrix with a leading column of ones; b starts as y and receives every
  // reflection applied to a, so at the end it holds Qᵀy.
  Rows a(n, std::vector<double>(k));
  std::vector<double> b = y;
  for (std::size_t i = 0; i < n; ++i) {
    a[i][0] = 1;
    for (std::size_t j = 1; j < k; ++j) a[i][j] = x[i][j - 1];
  }
  // Each pass reflects rows j..n-1 with H = I - 2vvᵀ/(vᵀv), which zeroes column j below the
  // diagonal; after k passes the top k×k block of a is upper triangular.
  for (std::size_t j = 0; j < k; ++j) {
    double norm = 0;
    for (std::size_t i = j; i < n; ++i) norm += a[i][j] * a[i][j];
    norm = std::sqrt(norm);
    // The sign of alpha is taken opposite to a[j][j], so v[j] = a[j][j] - alpha adds two
    // magnitudes instead of cancelling them.
    double alpha = a[j][j] > 0 ? -norm : norm;
    std::vector<double> v(n, 0);
    for (std::size_t i = j; i < n; ++i) v[i] = a[i][j];
    v[j] -= alpha;
    double vv = 0;
    for (std::size_t i = j; i < n; ++i) vv += v[i] * v[i];
    // vv is zero only when column j is all zeros from row j down; then there is nothing to reflect
    // and the column is left as it is.
    if (vv == 0) continue;
    for (std::size_t c = j; c < k; ++c) {
      double dot = 0;
      for (std::size_t i = j; i < n; ++i) dot += v[i] * a[i][c];
      for (std::size_t i = j; i < n; ++i) a[i][c] -= 2 * dot / vv * v[i];
    }
    double dot = 0;
    for (std::size_t i = j; i < n; ++i) dot += v[i] * b[i];
    for (std::size_t i = j; i < n; ++i) b[i] -= 2 * dot / vv * v[i];
  }
  std::vector<double> coef(k);
  // Back substitution from the last row upwards; `j-- > 0` counts an unsigned index down to 0
  // without wrapping. Example: y = 1, 3, 5 on x = 0, 1, 2 gives coef = [1, 2].
  for (std::size_t j = k; j-- > 0;) {
    double s = b[j];
    for (std::size_t c = j + 1; c < k; ++c) s -= a[j][c] * coef[c];
    coef[j] = s / a[j][j];
  }
  return coef;
}

// The residuals are y minus the fitted values of the QR fit; they feed SSE and the partial
// correlations below.
std::vector<double> Residuals(const Rows& x, const std::vector<double>& y) {
  std::vector<double> coef = LeastSquares(x, y), r(y.size());
  for (std::size_t i = 0; i < y.size(); ++i) {
    r[i] = y[i] - coef[0];
    for (std::size_t j = 0; j < x[i].size(); ++j) r[i] -= coef[j + 1] * x[i][j];
  }
  return r;
}

double Dot(const std::vector<double>& a, const std::vector<double>& b) {
  double s = 0;
  for (std::size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
  return s;
}

// The tolerance is 1e-9 relative to |expected|, with an absolute floor of 1e-9: an expected 1000
// allows 1e-6, and an expected 0.001 allows 1e-9.
void ExpectRelNear(double actual, double expected, const std::string& what) {
  EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

// Compares every result of MultiRegress with the QR solution: coefficients,
// constant, R² = 1 - SSE/SST and the partial correlations as correlations of
// residuals after the other variables.
void CheckAgainstQr(const Rows& x, const std::vector<double>& y, const std::string& name) {
  // p counts every variable of an observation, the dependent one included; data is laid out row by
  // row as x1..x(p-1), y, which is the layout MultiRegress is given.
  const int p = static_cast<int>(x[0].size()) + 1, n = static_cast<int>(y.size());
  std::vector<double> data;
  for (int i = 0; i < n; ++i) {
    data.insert(data.end(), x[static_cast<std::size_t>(i)].begin(), x[static_cast<std::size_t>(i)].end());
    data.push_back(y[static_cast<std::size_t>(i)]);
  }
  RegressResult res = MultiRegress(data, p, n);
  ASSERT_TRUE(res.ok()) << name;
  EXPECT_EQ(res.n, n);
  std::vector<double> coef = LeastSquares(x, y);
  // B[0] is compared with the QR constant and B[j] with the coefficient of the j-th column of x.
  for (int j = 0; j < p; ++j) ExpectRelNear(res.B[static_cast<std::size_t>(j)], coef[static_cast<std::size_t>(j)], name + " B" + std::to_string(j));

  std::vector<double> resid = Residuals(x, y);
  // SST is taken about the mean of y, so R² here is the usual coefficient of determination of a
  // fit with a constant.
  double mean = 0;
  for (double v : y) mean += v / n;
  double sst = 0;
  for (double v : y) sst += (v - mean) * (v - mean);
  ExpectRelNear(res.R2, 1 - Dot(resid, resid) / sst, name + " R2");

  // The partial correlation of y with x_j is the correlation of the two residual vectors left
  // after regressing each on the other columns plus a constant; residuals from a fit with a
  // constant already have mean zero, so only the case with no other columns needs centring.
  for (int j = 0; j < p - 1; ++j) {
    Rows others(y.size());
    std::vector<double> xj(y.size());
    for (std::size_t i = 0; i < y.size(); ++i) {
      xj[i] = x[i][static_cast<std::size_t>(j)];
      for (int k = 0; k < p - 1; ++k)
        if (k != j) others[i].push_back(x[i][static_cast<std::size_t>(k)]);
    }
    std::vector<double> ry = others[0].empty() ? y : Residuals(others, y);
    std::vector<double> rx = others[0].empty() ? xj : Residuals(others, xj);
    if (others[0].empty()) {  // plain correlation: centre both
      double my = 0, mx = 0;
      for (std::size_t i = 0; i < y.size(); ++i) my += ry[i] / n, mx += rx[i] / n;
      for (std::size_t i = 0; i < y.size(); ++i) ry[i] -= my, rx[i] -= mx;
    }
    // res.r is indexed from 1 for the first explanatory variable, matching the variable numbers
    // used in the failure tests.
    ExpectRelNear(res.r[static_cast<std::size_t>(j + 1)], Dot(ry, rx) / std::sqrt(Dot(ry, ry) * Dot(rx, rx)),
                  name + " r" + std::to_string(j + 1));
  }
}

TEST(MultiRegress, AgreesWithQrLeastSquares) {
  struct Case {
    const char* name;
    int vars;     // explanatory variables
    int n;
    double scale;   // of the explanatory variables
    double offset;  // of the dependent one
    std::uint32_t seed;
  };
  // "just enough observations" uses n = 5 for p = 4; FailuresAreNamed shows that three
  // observations of three variables are refused while four pass the count check.
  const Case cases[] = {
      {"health model size", 2, 40, 10, 0, 1},
      {"fitness model size", 3, 500, 15, 50, 2},
      {"large offsets", 3, 2000, 0.5, 1000, 3},
      {"one explanatory variable", 1, 7, 1, 50, 4},
      {"just enough observations", 3, 5, 3, 50, 5},
  };
  for (const Case& c : cases) {
    solktest::Lcg rng(c.seed);
    Rows x(static_cast<std::size_t>(c.n));
    std::vector<double> y;
    for (auto& row : x) {
      // The shared term `common` correlates the columns, so partial correlations differ from plain
      // ones; `-0.3 * j` shifts each column apart, and the dependent value is offset + (0.8 -
      // 0.5j)·x_j plus noise.
      double common = rng.Uniform();
      for (int j = 0; j < c.vars; ++j) row.push_back(c.scale * (0.7 * common + rng.Uniform() - 0.3 * j));
      double v = c.offset;
      for (int j = 0; j < c.vars; ++j) v += (0.8 - 0.5 * j) * row[static_cast<std::size_t>(j)];
      y.push_back(v + 4 * (rng.Uniform() - 0.5));
    }
    CheckAgainstQr(x, y, c.name);
  }
}

// In these cases variable numbers are 1-based, with the dependent variable last (3), and 0 when
// the failure concerns the observation count. In "second twice the first" x2 = 2·x1, and in "exact
// fit" y = x1 + x2, which leaves no residual variance.
TEST(MultiRegress, FailuresAreNamed) {
  struct Case {
    const char* name;
    std::vector<double> data;  // 3 variables per observation
    RegressFailure failure;
    int variable;
  };
  const Case cases[] = {
      {"one observation", {1, 2, 3}, RegressFailure::TooFewObservations, 0},
      {"three observations", {1, 2, 3, 2, 1, 4, 3, 3, 3}, RegressFailure::TooFewObservations, 0},
      {"constant second", {1, 5, 3, 2, 5, 4, 3, 5, 3, 4, 5, 1}, RegressFailure::ConstantVariable, 2},
      {"constant dependent", {1, 2, 7, 2, 1, 7, 3, 3, 7, 4, 0, 7}, RegressFailure::ConstantVariable, 3},
      {"second twice the first", {1, 2, 3, 2, 4, 1, 3, 6, 5, 4, 8, 2}, RegressFailure::ZeroPivot, 2},
      {"exact fit", {1, 2, 3, 2, 1, 3, 3, 5, 8, 4, 0, 4}, RegressFailure::ZeroPivot, 3},
  };
  for (const Case& c : cases) {
    // The observation count is the data size divided by the three variables per observation.
    RegressResult res = MultiRegress(c.data, 3, static_cast<int>(c.data.size() / 3));
    EXPECT_EQ(res.failure, c.failure) << c.name;
    EXPECT_EQ(res.variable, c.variable) << c.name;
  }
}

// The written function reproduces the fit: regressing each score on the
// work, exercise and health sums under the new effects gives coefficients
// of 1 and the written constant.
TEST(MakeEvalFunction, WrittenFunctionAgreesWithQrLeastSquares) {
  TempDir dir;
  App app;
  FakeUi ui;
  app.ProgramDir = dir.Path();
  solktest::SetUpFitComments(app.Solk.Comments);
  std::vector<PersonResult> persons = solktest::Population(700, 97);
  // Every ninth person loses the endurance score, so that kind is fitted on fewer observations
  // than the others.
  for (std::size_t i = 0; i < persons.size(); i += 9) persons[i].KindScore[Endurance].reset();
  // Persons without any health answer, or without any work answer, take no
  // part in the regressions.
  for (std::size_t i = 5; i < persons.size(); i += 13)
    for (int f = 1; f <= 9; ++f) persons[i].FactorCat[static_cast<std::size_t>(f)].reset();
  // Here factors 1–9 are cleared for the persons without health answers and factors 10–19 for
  // those without work answers.
  for (std::size_t i = 6; i < persons.size(); i += 17)
    for (int f = 10; f <= 19; ++f) persons[i].FactorCat[static_cast<std::size_t>(f)].reset();
  // The callback receives 1-based record numbers, hence the `r - 1`.
  app.Doc.NEntRec = static_cast<int>(persons.size());
  ASSERT_EQ(MakeEvalFunction(app, ui, ProgramEvalFunctionTarget(app),
                             [&](int r) { return persons[static_cast<std::size_t>(r - 1)]; }),
            EvalFitResult::Written)
      << app.StatusLog;
  EvalFunction written;
  // An empty string from ParseEvalFunction means the written file parsed without error.
  ASSERT_EQ(ParseEvalFunction(dir.ReadBytes("SolkPara.csv"), written), "");
  for (int s = 1; s <= kSolkKinds; ++s) {
    Rows x;
    std::vector<double> y;
    // p is a copy, so SumEffects fills in sums under the written function without changing
    // persons.
    for (PersonResult p : persons) {
      SumEffects(written, app.Solk.Comments, p);
      auto k = p.KindScore[static_cast<std::size_t>(s)];
      // This is the same exclusion the existing comment describes: no score for this kind, or no
      // health or no work effect counted for it.
      if (!k || p.EffectCount[Health][static_cast<std::size_t>(s)] == 0 || p.EffectCount[Work][static_cast<std::size_t>(s)] == 0) continue;
      x.push_back({p.EffectSum[Work][static_cast<std::size_t>(s)], p.EffectSum[Exercise][static_cast<std::size_t>(s)],
                   p.EffectSum[Health][static_cast<std::size_t>(s)]});
      y.push_back(*k);
    }
    std::vector<double> coef = LeastSquares(x, y);
    const std::string kind = "s=" + std::to_string(s);
    // A coefficient of exactly 1 on each sum means the written effects already carry the fitted
    // weights, so only the constant remains to be fitted.
    ExpectRelNear(coef[1], 1, kind + " work");
    ExpectRelNear(coef[2], 1, kind + " exercise");
    ExpectRelNear(coef[3], 1, kind + " health");
    ExpectRelNear(written.FitnessConst(s), coef[0], kind + " constant");
  }
}

}  // namespace
}  // namespace talo
