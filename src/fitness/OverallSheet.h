#pragma once
// The overall evaluation sheet "全体評価票" of the selected departments:
// means with standard deviations on a 25-75 scale, band counts before and
// after the improvements, the labour-cost estimate, the department's
// improvement points and, in detailed mode, the tally of every answer.
#include <string_view>

#include "app/App.h"
#include "app/Ui.h"
#include "fitness/DeptResult.h"
#include "platform/ReportView.h"

namespace talo {

inline constexpr const char* kOverallProgressTitle = "SOLK全体評価集計中";

// Writes the pages of the sheet from the current page of `doc` on.
void WriteOverallSheet(ReportView& doc, const SolkState& solk, const DeptResult& result,
                       std::string_view deptCodes, bool detailed);

// Aggregates with progress, then writes the sheet into `doc`. After an
// abort (returns false) the document is left untouched.
bool RunOverallEvaluation(App& app, Ui& ui, ReportView& doc, int first, int last, std::string_view deptCodes,
                          bool detailed);

}  // namespace talo
