#pragma once
// talo-cli report KIND FILE [--ifp T.ifp] [--pdf OUT.pdf] [--text] [--dump]:
// builds a report of the result window without a display and writes it as
// text, as the primitive dump or as PDF.
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Ui.h"
#include "platform/PageDocument.h"

namespace talo {

// What every report kind is given: the data file, the template, and the
// arguments the common options did not take (for options of its own).
struct ReportRequest {
  std::string file;
  std::string ifp;
  std::vector<std::string> extra;
};

// A report kind builds its document into `doc`; returns an error text,
// empty when the document was built.
using ReportBuilder = std::string (*)(App& app, Ui& ui, const ReportRequest& request, PageDocument& doc);

int RunReportCommand(App& app, const std::vector<std::string>& args);

// Writes the document as PDF through the renderer of the result window.
// Returns an error text, empty on success.
std::string WriteReportPdf(const PageDocument& doc, const std::string& path);

}  // namespace talo
