#pragma once
// State of the posture system (KEMBO).
#include <array>

namespace talo {

struct KemboState {
  // Action category by (back 1-4, arms 1-3, legs 1-7, load 1-3), load innermost.
  std::array<int, 252> AcTable{};
  bool AcTableLoaded = false;
};

}  // namespace talo
