#pragma once
// The evaluation sheets without the dialog (talo-cli report solk-individual
// and solk-overall): the options fill the dialog's boxes, which start as a
// freshly opened dialog shows them, and are taken as "集計開始" takes them.
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Ui.h"
#include "platform/ReportView.h"

namespace talo {

// Options: --first N, --last M, --depts TEXT (overall only), --detailed,
// --simple. With the data file loaded into `app`, loads the program
// folder's evaluation function and writes the individual sheets or the
// overall sheet into `doc`. Returns an error text, empty when written.
std::string BuildSolkSheets(App& app, Ui& ui, bool overall, const std::vector<std::string>& options,
                            ReportView& doc);

}  // namespace talo
