#pragma once
// The OWAS action-category table "KemboACTbl1.csv".
#include "app/App.h"
#include "app/Ui.h"

namespace talo {

// Loads the table from the program folder into app.Kembo; on failure shows
// the message and clears SystemName.
void LoadAcTable(App& app, Ui& ui);

}  // namespace talo
