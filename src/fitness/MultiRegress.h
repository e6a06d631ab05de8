#pragma once
// Multiple linear regression through the correlation matrix: coefficients,
// constant, partial correlations and R² of p variables (the dependent one
// last) over n observations. Small p only (the fitness models use 3 and 4).
#include <array>
#include <vector>

namespace talo {

inline constexpr int kMaxRegressVars = 4;

// A pivot whose magnitude is at most this share of its diagonal entry in
// the correlation matrix (whose diagonal is 1) counts as zero: the variable
// is then, up to rounding, a linear function of the ones before it.
inline constexpr double kPivotThreshold = 1e-10;

enum class RegressFailure {
  None,
  TooFewObservations,  // n < p + 1 (two at the very least)
  ConstantVariable,    // `variable` has the same value in every observation
  ZeroPivot,           // the elimination met a pivot counted as zero at `variable`
  NotFinite,           // a result overflowed
};

struct RegressResult {
  RegressFailure failure = RegressFailure::None;
  int variable = 0;  // 1-based, for ConstantVariable and ZeroPivot
  int n = 0;
  std::array<double, kMaxRegressVars> B{};  // B[0] constant, B[1..p-1] coefficients
  std::array<double, kMaxRegressVars> r{};  // partial correlations r[1..p-1]
  double R2 = 0;                            // squared multiple correlation
  bool ok() const { return failure == RegressFailure::None; }
};

// `data` holds n observations of p values each, one after another, the
// dependent variable last. 2 <= p <= kMaxRegressVars.
RegressResult MultiRegress(const std::vector<double>& data, int p, int n);

}  // namespace talo
