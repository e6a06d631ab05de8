#pragma once
// The SOLK comment list "SolkCmtLst.csv".
#include "app/App.h"
#include "app/Ui.h"

namespace talo {

// Loads the list from the program folder into app.Solk; on failure shows
// the message and clears SystemName.
void LoadCommentList(App& app, Ui& ui);

}  // namespace talo
