#pragma once
// talo-cli report solk-individual and solk-overall: the SOLK evaluation
// sheets of a data file or CSV without a display.
#include <string>

#include "app/App.h"
#include "app/Ui.h"
#include "cli/ReportCommand.h"
#include "platform/PageDocument.h"

namespace talo {

// FILE is read with solk.ifp unless --ifp names a template; the options
// after it (--first N, --last M, --depts TEXT for the overall sheet,
// --detailed, --simple) are taken as the analysis condition dialog takes
// its boxes. Return an error text, empty when the document was built.
std::string BuildSolkIndividualReport(App& app, Ui& ui, const ReportRequest& request, PageDocument& doc);
std::string BuildSolkOverallReport(App& app, Ui& ui, const ReportRequest& request, PageDocument& doc);

}  // namespace talo
