#pragma once
// State of the posture system (KEMBO).
#include <array>

namespace talo {

// Number of entries of the action-category table: back 4 x arms 3 x legs 7 x load 3.
inline constexpr int kAcTableSize = 252;

struct KemboState {
  // Action category by (back 1-4, arms 1-3, legs 1-7, load 1-3), load innermost.
  std::array<int, kAcTableSize> AcTable{};
  bool AcTableLoaded = false;
};

// Position in AcTable of a posture whose codes are all valid.
constexpr int AcTableIndex(int back, int arms, int legs, int load) {
  return (back - 1) * 63 + (arms - 1) * 21 + (legs - 1) * 3 + (load - 1);
}

}  // namespace talo
