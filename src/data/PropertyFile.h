#pragma once
// The file-property file (template, ".ifp"): system name, default file
// properties and the item table every data file starts from.
#include <string>

#include "app/App.h"
#include "app/Ui.h"

namespace talo {

inline constexpr const char* kSystemErrorTitle = "TALO/KEMBO/SOLKシステムエラー";

// Loads app.Settings.PropFilePath (or the first of normal.ifp, kembo.ifp,
// solk.ifp in the program folder). Failure leaves SystemName empty; an
// item count over 512 also asks the Ui to end the program at once.
void LoadPropertyFile(App& app, Ui& ui);

}  // namespace talo
