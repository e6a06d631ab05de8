#pragma once
// The file-property file (template, ".ifp"): system name, default file
// properties and the item table every data file starts from.
#include <string>
#include <string_view>

#include "app/App.h"
#include "app/Ui.h"

namespace talo {

inline constexpr const char* kSystemErrorTitle = "TALO/KEMBO/SOLKシステムエラー";

// Loads app.Settings.PropFilePath (or the first of normal.ifp, kembo.ifp,
// solk.ifp in the program folder). Failure leaves SystemName empty; an
// item count over 512 also asks the Ui to end the program at once.
void LoadPropertyFile(App& app, Ui& ui);

// The program folder's template of a system ("KEMBO" → kembo.ifp, "SOLK" →
// solk.ifp, any other → normal.ifp), or empty when that file is missing.
std::string TemplateOfSystem(const App& app, std::string_view system);

}  // namespace talo
