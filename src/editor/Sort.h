#pragma once
// Sorting all records by the selected item columns, ascending (USortRec)
// or descending (DSortRec). Whole rows move and the records are numbered
// anew, so the previous order is lost.
#include <string>

#include "app/App.h"
#include "app/Ui.h"
#include "editor/DataWindow.h"

namespace talo {

enum class SortDirection { Ascending, Descending };

// Asks first; true when the records were sorted (the grid window then
// shows the grid again). `view` redraws the KEMBO posture figure.
bool SortRecords(App& app, Ui& ui, SortDirection direction, DataWindowView* view = nullptr);

// "[3)身長]" or, for a selection of several columns, "[3)身長]など".
std::string SortKeyName(const App& app);

}  // namespace talo
