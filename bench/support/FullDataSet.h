#pragma once
// The full-size data set of the general system: 9999 records x 512 items,
// mixed as a real survey (coded answers, decimals, dates, times, short
// Japanese texts, missing-value texts and about one faulty value in a
// hundred). Deterministic for a given seed.
#include <cstdint>
#include <string>

#include "app/App.h"

namespace talo::bench {

inline constexpr int kFullRecords = 9999;
inline constexpr int kFullItems = 512;

// Fills the item table (items 1..512, TALO) and the grid of `app` as a
// loaded data file has them.
void MakeFullDataSet(App& app, std::uint32_t seed);

// A template that makes the program run as the general system with no items
// of its own (a data file brings its item table).
inline constexpr const char* kEmptyTemplate = "TALO\nNORMAL\n\n\n\n\n\n0\n";

}  // namespace talo::bench
