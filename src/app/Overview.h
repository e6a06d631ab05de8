#pragma once
// The help menu's "概要説明": the overview text in the result window.
#include "app/App.h"
#include "app/Ui.h"

namespace talo {

// Name of the overview document in the result window.
inline constexpr const char* kOverviewReport = "概要説明";

// KEMBO: the text of "kembo.txt" (CP932) from the program folder, nothing
// when the file is missing; every other system: "(準備中）".
void ShowOverview(App& app, Ui& ui);

}  // namespace talo
