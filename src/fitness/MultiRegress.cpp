/*
 * Computes a multiple regression through the correlation matrix. Sums and cross products give
 * means, population SDs and the correlation matrix R. Inverting R yields partial correlations, and
 * solving the predictors' block of R against the dependent column yields standardised betas. These
 * are rescaled to raw coefficients and a constant. Each failure returns at once with its reason
 * and, where it applies, the 1-based variable.
 */
#include "fitness/MultiRegress.h"

#include <cmath>

namespace talo {
namespace {

// Indexes run 1..kMaxRegressVars. Matrix has one column more than its rows to hold the augmented
// right-hand side.
constexpr int kDim = kMaxRegressVars + 1;  // 1-based indexes
using Matrix = std::array<std::array<double, kDim + 1>, kDim>;

bool IsZeroPivot(double pivot, double diagonal) {
  // Written as a negated > so that a NaN pivot also counts as zero.
  return !(std::fabs(pivot) > kPivotThreshold * std::fabs(diagonal));
}

}  // namespace

RegressResult MultiRegress(const std::vector<double>& data, int p, int n) {
  RegressResult res;
  res.n = n;
  // Rejects a p outside 2..kMaxRegressVars, fewer than p + 1 observations, and data shorter than
  // n·p values.
  if (p < 2 || p > kMaxRegressVars || n < p + 1 || data.size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(p)) {
    res.failure = RegressFailure::TooFewObservations;
    return res;
  }
  auto x = [&](int obs, int i) { return data[static_cast<std::size_t>(obs) * static_cast<std::size_t>(p) + static_cast<std::size_t>(i - 1)]; };

  // Sums in observation order.
  std::array<double, kDim> sum{};
  Matrix cross{};
  for (int o = 0; o < n; ++o)
    for (int i = 1; i <= p; ++i) {
      sum[i] += x(o, i);
      for (int j = 1; j <= p; ++j) cross[i][j] += x(o, i) * x(o, j);
    }

  std::array<double, kDim> m{}, sd{};
  for (int i = 1; i <= p; ++i) {
    bool allSame = true;
    // Exact equality with the first observation. A variance that is at most 0, or not finite,
    // through rounding fails the same way.
    for (int o = 1; o < n && allSame; ++o) allSame = x(o, i) == x(0, i);
    m[i] = sum[i] / n;
    // Population variance E[x²] - m²: for 1, 2 and 3, 14/3 - 4 ≈ 0.667.
    double var = cross[i][i] / n - m[i] * m[i];
    sd[i] = var > 0 ? std::sqrt(var) : 0;
    if (allSame || !(sd[i] > 0) || !std::isfinite(sd[i])) {
      res.failure = RegressFailure::ConstantVariable;
      res.variable = i;
      return res;
    }
  }

  Matrix R{};
  for (int i = 1; i <= p; ++i)
    for (int j = 1; j <= p; ++j) R[i][j] = (cross[i][j] / n - m[i] * m[j]) / (sd[i] * sd[j]);

  // Inverse of the whole matrix by Gauss-Jordan in place, without pivoting.
  Matrix a = R;
  for (int i = 1; i <= p; ++i) {
    // Without pivoting, each pivot is judged against R's diagonal, which is 1 up to rounding.
    if (IsZeroPivot(a[i][i], R[i][i])) {
      res.failure = RegressFailure::ZeroPivot;
      res.variable = i;
      return res;
    }
    double d = 1 / a[i][i];
    for (int j = 1; j <= p; ++j) {
      if (j == i) continue;
      for (int k = 1; k <= p; ++k) {
        if (k == i) continue;
        a[k][j] -= a[i][j] * a[k][i] * d;
      }
    }
    for (int j = 1; j <= p; ++j) {
      a[j][i] *= d;
      a[i][j] = -a[i][j] * d;
    }
    a[i][i] = d;
  }
  const Matrix& inv = a;

  // Standardised coefficients: R(1..p-1, 1..p-1) beta = R(1..p-1, p), by
  // Gauss-Jordan on the augmented matrix, without pivoting.
  const int q = p - 1;
  Matrix g{};
  for (int i = 1; i <= q; ++i) {
    for (int j = 1; j <= q; ++j) g[i][j] = R[i][j];
    g[i][q + 1] = R[i][p];
  }
  for (int i = 1; i <= q; ++i) {
    if (IsZeroPivot(g[i][i], R[i][i])) {
      res.failure = RegressFailure::ZeroPivot;
      res.variable = i;
      return res;
    }
    for (int k = i + 1; k <= q + 1; ++k) g[i][k] /= g[i][i];
    for (int j = 1; j <= q; ++j) {
      if (j == i) continue;
      for (int k = i + 1; k <= q + 1; ++k) g[j][k] -= g[i][k] * g[j][i];
    }
  }

  res.B[0] = m[p];
  for (int i = 1; i <= q; ++i) {
    double beta = g[i][q + 1];
    // Unstandardises: beta 0.5 with SD 10 for the dependent and 2 for the predictor gives 2.5. The
    // constant is the dependent mean less each B·mean.
    res.B[static_cast<std::size_t>(i)] = beta * sd[p] / sd[i];
    res.B[0] -= res.B[static_cast<std::size_t>(i)] * m[i];
    // Partial correlation of predictor i with the dependent, read from the inverse of the full R.
    res.r[static_cast<std::size_t>(i)] = -inv[i][p] / std::sqrt(inv[p][p] * inv[i][i]);
    // R² = Σ betaᵢ·r(i, dependent).
    res.R2 += beta * R[i][p];
  }
  bool finite = std::isfinite(res.R2);
  for (int i = 0; i <= q; ++i) finite = finite && std::isfinite(res.B[static_cast<std::size_t>(i)]);
  for (int i = 1; i <= q; ++i) finite = finite && std::isfinite(res.r[static_cast<std::size_t>(i)]);
  // The computed values stay in res, but the result counts as failed.
  if (!finite) res.failure = RegressFailure::NotFinite;
  return res;
}

}  // namespace talo
