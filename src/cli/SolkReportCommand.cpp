/*
 * Builds the SOLK individual or overall evaluation sheets into a page document without a display.
 * Both public entry points go through Build: it loads the file with a template, refuses data that
 * is not SOLK, and has BuildSolkSheets write through a ReportView. Errors come back as text.
 */
#include "cli/SolkReportCommand.h"

#include "cli/DataCommands.h"
#include "fitness/SheetRequest.h"
#include "platform/ReportView.h"

namespace talo {
namespace {

std::string Build(App& app, Ui& ui, const ReportRequest& request, PageDocument& doc, bool overall) {
  const std::string ifp = request.ifp.empty() ? app.ProgramFile("solk.ifp") : request.ifp;
  if (std::string error = LoadForCli(app, ui, ifp, request.file); !error.empty()) return error;
  if (!app.IsSolk()) return "SOLKのファイルではありません: " + request.file;
  ReportView writer;
  if (std::string error = BuildSolkSheets(app, ui, overall, request.extra, writer); !error.empty()) return error;
  // `doc` is written only here, so on any error it is left as the caller passed it.
  doc = writer.TakeOutput();
  return {};
}

}  // namespace

std::string BuildSolkIndividualReport(App& app, Ui& ui, const ReportRequest& request, PageDocument& doc) {
  return Build(app, ui, request, doc, false);
}

std::string BuildSolkOverallReport(App& app, Ui& ui, const ReportRequest& request, PageDocument& doc) {
  return Build(app, ui, request, doc, true);
}

}  // namespace talo
