#pragma once
// The OWAS action-category table "KemboACTbl1.csv".
#include <array>
#include <string>
#include <string_view>

#include "app/App.h"
#include "app/Ui.h"

namespace talo {

inline constexpr const char* kAcTableFileName = "KemboACTbl1.csv";
inline constexpr const char* kKemboErrorTitle = "KEMBOシステムエラー";

// Reads the table text: 252 values separated by commas or line ends, in
// the order back, arms, legs, load with load innermost; anything after the
// 252nd value is ignored. Returns an empty text on success, otherwise why
// the table cannot be used (the first bad value, or too few values).
std::string ParseAcTable(std::string_view text, std::array<int, kAcTableSize>& table);

// Loads the table from the program folder into app.Kembo; on failure shows
// the message and clears SystemName.
void LoadAcTable(App& app, Ui& ui);

}  // namespace talo
