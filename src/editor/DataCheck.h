#pragma once
// The data check: every cell of every record against its item definition,
// the rejected values listed in the status window.
#include <string_view>

#include "app/App.h"
#include "app/Ui.h"

namespace talo {

// Lists "第12レコード / 3)身長: 範囲外データ [250]" per rejected value and a
// closing summary; reports progress per record and stops on abort (then
// without summary). Never changes a cell.
void CheckAllData(App& app, Ui& ui);

// The record and item a line of the list names ("第12レコード / 3)身長: ..."
// gives 12 and 3); false for any other line.
bool DataCheckLinePlace(std::string_view line, int& record, int& item);

// The menu command "データチェック": nothing without an open file; otherwise
// shows the status window and runs the check.
void DataCheck(App& app, Ui& ui);

}  // namespace talo
