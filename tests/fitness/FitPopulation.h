#pragma once
// Synthetic persons for the tests of the new evaluation function: answer
// categories and kind scores that follow known effects plus noise, with a
// comment list of 9 health, 10 work and 4 exercise factors.
#include <cstdint>
#include <string>
#include <vector>

#include "fitness/ScoreRecord.h"

namespace talo::solktest {

// Factors 1-9 health, 10-19 work, 20-23 exercise; 2 categories for 1, 4,
// 22 and 23, else 3; reference category 1; names "F01" to "F23".
inline void SetUpFitComments(CommentList& cl) {
  for (int f = 1; f <= kSolkFactors; ++f) {
    cl.FactorName(f) = (f < 10 ? "F0" : "F") + std::to_string(f);
    cl.CatCount(f) = (f == 1 || f == 4 || f == 22 || f == 23) ? 2 : 3;
    cl.RefCat(f) = 1;
    cl.FactorGroup(f) = f <= 9 ? Health : f <= 19 ? Work : Exercise;
  }
}

// A small deterministic generator (the same numbers on every platform).
class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  double Uniform() {  // [0, 1)
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }
  int Below(int n) { return static_cast<int>(Uniform() * n); }

 private:
  std::uint64_t state_;
};

// `count` persons: every factor answered (a few left out when `gaps`),
// each category c lowering every score by a factor-specific step times
// (c - 1), plus noise; all three kind scores present.
inline std::vector<PersonResult> Population(int count, std::uint32_t seed, bool gaps = true) {
  Lcg rng(seed);
  std::vector<PersonResult> persons;
  for (int i = 0; i < count; ++i) {
    PersonResult p;
    // A latent habit shared by the answers makes the groups correlate.
    double habit = rng.Uniform();
    double effect = 0;
    for (int f = 1; f <= kSolkFactors; ++f) {
      if (gaps && rng.Uniform() < 0.04) continue;
      int cats = (f == 1 || f == 4 || f == 22 || f == 23) ? 2 : 3;
      int c = 1 + static_cast<int>((0.6 * habit + 0.4 * rng.Uniform()) * cats);
      if (c > cats) c = cats;
      p.FactorCat[static_cast<std::size_t>(f)] = c;
      double step = f <= 9 ? 2.0 + 0.1 * f : f <= 19 ? 1.0 + 0.05 * f : 1.5;
      effect -= step * (c - 1);
    }
    for (int s = 1; s <= kSolkKinds; ++s)
      p.KindScore[static_cast<std::size_t>(s)] = 60 + effect * (1 + 0.1 * s) + 12 * (rng.Uniform() - 0.5);
    persons.push_back(p);
  }
  return persons;
}

}  // namespace talo::solktest
