#pragma once
// Sex- and age-specific reference curves of the seven fitness tests: the
// mean and the standard deviation as fifth-degree polynomials of the age.
// Test 5 (one-leg standing) is in log10 seconds.
#include <optional>

namespace talo {

inline constexpr int kSolkTests = 7;

// Defined for test 1..7, sex 1 (male) or 2 (female) and age 10..100
// inclusive; nullopt outside.
std::optional<double> RefMean(int test, double sex, double age);
std::optional<double> RefSd(int test, double sex, double age);

}  // namespace talo
