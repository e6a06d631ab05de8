/*
 * Implements talo-cli report: the first argument picks a kind from kReportKinds and the rest fill
 * a ReportRequest. The kind's builder loads the file and fills a PageDocument, which is then
 * written as text, as a dump, as PDF, or as any mix of these. Adding a kind needs only a function
 * with the ReportBuilder signature and a line in the table.
 */
#include "cli/ReportCommand.h"

#include <cstdio>
#include <filesystem>

#include "app/ConsoleUi.h"
#include "cli/DataCommands.h"
#include "cli/SolkReportCommand.h"
#include "platform/ReportView.h"
#include "platform/Text.h"
#include "posture/KemboReport.h"

namespace talo {
namespace {

bool IsCsv(const std::string& path) {
  const std::string ext = AsciiLower(std::filesystem::path(path).extension().string());
  return ext == ".csv" || ext == ".txt";
}

// The OWAS evaluation report of a KEMBO file. A CSV is read with the
// template given, else with the program folder's kembo.ifp. The records
// are only read: the file is never changed.
std::string BuildKembo(App& app, Ui& ui, const ReportRequest& request, PageDocument& doc) {
  // The KEMBO report has no options of its own, so any leftover argument is refused.
  if (!request.extra.empty()) return "report kembo: 不明な引数 " + request.extra.front();
  std::string ifp = request.ifp;
  // For a .crd without --ifp, the template is left to LoadForCli, which takes it from the system
  // recorded in the file.
  if (ifp.empty() && IsCsv(request.file)) ifp = app.ProgramFile("kembo.ifp");
  std::string error = LoadForCli(app, ui, ifp, request.file);
  if (!error.empty()) return error;
  if (!app.IsKembo()) return "KEMBOのファイルではありません: " + request.file;
  ReportView writer;
  KemboReport(app, ui, writer);
  doc = writer.TakeOutput();
  return {};
}

struct ReportKind {
  const char* name;
  ReportBuilder build;
};

// One line per report kind.
const ReportKind kReportKinds[] = {
    {"kembo", BuildKembo},
    {"solk-individual", BuildSolkIndividualReport},
    {"solk-overall", BuildSolkOverallReport},
};

int Usage() {
  std::string names;
  // The usage line lists the kinds joined by "|", so it always matches the table.
  for (const ReportKind& k : kReportKinds) names += (names.empty() ? "" : "|") + std::string(k.name);
  std::fprintf(stderr, "使い方: talo-cli report %s FILE [--ifp FILE.ifp] [--pdf OUT.pdf] [--text] [--dump]\n",
               names.c_str());
  return 2;
}

void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

}  // namespace

int RunReportCommand(App& app, const std::vector<std::string>& args) {
  if (args.empty()) return Usage();
  const ReportKind* kind = nullptr;
  for (const ReportKind& k : kReportKinds)
    if (args[0] == k.name) kind = &k;
  if (!kind) return Usage();

  ReportRequest request;
  std::string pdf;
  bool text = false, dump = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Anything not recognised, including a second file or a trailing --ifp or --pdf, goes into
    // request.extra for the builder to accept or refuse.
    if (a == "--ifp" && i + 1 < args.size()) request.ifp = args[++i];
    else if (a == "--pdf" && i + 1 < args.size()) pdf = args[++i];
    else if (a == "--text") text = true;
    else if (a == "--dump") dump = true;
    else if (request.file.empty() && !a.starts_with("--")) request.file = a;
    else request.extra.push_back(a);
  }
  if (request.file.empty()) return Usage();
  // When no output is chosen, text is the default; outputs are written in the order text, dump,
  // PDF.
  if (!text && !dump && pdf.empty()) text = true;

  ConsoleUi ui;
  PageDocument doc;
  const std::string error = kind->build(app, ui, request, doc);
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (text) Print(ExportText(doc, "\n"));
  if (dump) Print(doc.Dump());
  if (!pdf.empty()) {
    const std::string why = WriteReportPdf(doc, pdf);
    if (!why.empty()) {
      std::fprintf(stderr, "PDFファイルに保存できません [%s]\n%s\n", pdf.c_str(), why.c_str());
      return 2;
    }
  }
  std::fflush(stdout);
  // A write error on standard output only shows up here, after the flush, and gives exit code 2.
  return std::ferror(stdout) ? 2 : 0;
}

}  // namespace talo
