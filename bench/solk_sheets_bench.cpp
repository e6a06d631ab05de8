// Speed of the fitness evaluation sheets on the 200 persons of the shipped
// sample: health staff print every individual sheet at the end of a
// measurement day. Target: the PDF of all 200 sheets in under 5 s.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <string>

#include "app/ConsoleUi.h"
#include "fitness/CommentList.h"
#include "fitness/EvalFunction.h"
#include "fitness/IndividualSheet.h"
#include "fitness/OverallSheet.h"
#include "platform/Text.h"
#include "platform/ui/ReportPainter.h"
#include "support/SampleData.h"

namespace {

void StartQt() {
  static int argc = 1;
  static char name[] = "solk_sheets_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QApplication(argc, argv);
  }();
  (void)app;
}

// The persons of programdir/samples/solk_sample.crd (make_samples writes
// them with this seed) with the delivered comment list and function.
talo::App& Sample() {
  static talo::App app = [] {
    talo::App a;
    a.Doc.NEntItem = 48;
    a.FileOpened = true;
    const std::string dir = std::string(TALO_SOURCE_DIR) + "/programdir/";
    talo::ParseCommentList(talo::ReadCp932File(dir + "SolkCmtLst.csv").text, a.Solk.Comments);
    talo::ParseEvalFunction(talo::ReadCp932File(dir + "SolkPara.csv").text, a.Solk.Eval);
    talo::sample::FillSolkPersons(a, 200, 20260613);
    return a;
  }();
  return app;
}

void BM_IndividualSheets200(benchmark::State& state) {
  talo::App& app = Sample();
  talo::ConsoleUi ui;
  const bool detailed = state.range(0) == 1;
  for (auto _ : state) {
    talo::ReportView doc;
    talo::WriteIndividualSheets(app, ui, doc, 1, app.Doc.NEntRec, detailed);
    benchmark::DoNotOptimize(doc.PageCount());
  }
  state.SetLabel(detailed ? "detailed" : "simple");
}
BENCHMARK(BM_IndividualSheets200)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Target: under 5 s for the sheets of all 200 persons, from the records to
// the finished PDF file.
void BM_IndividualSheets200Pdf(benchmark::State& state) {
  StartQt();
  talo::App& app = Sample();
  talo::ConsoleUi ui;
  const bool detailed = state.range(0) == 1;
  const std::string path = "/tmp/solk_sheets_bench_" + std::to_string(::getpid()) + ".pdf";
  for (auto _ : state) {
    talo::ReportView doc;
    talo::WriteIndividualSheets(app, ui, doc, 1, app.Doc.NEntRec, detailed);
    const talo::OutputResult result = talo::ExportReportPdf(doc.Output(), path);
    if (!result.Ok()) state.SkipWithError(result.error.c_str());
  }
  std::remove(path.c_str());
  state.SetLabel(detailed ? "detailed" : "simple");
}
BENCHMARK(BM_IndividualSheets200Pdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OverallSheet200Detailed(benchmark::State& state) {
  talo::App& app = Sample();
  talo::ConsoleUi ui;
  for (auto _ : state) {
    talo::ReportView doc;
    talo::RunOverallEvaluation(app, ui, doc, 1, app.Doc.NEntRec, "", true);
    benchmark::DoNotOptimize(doc.PageCount());
  }
}
BENCHMARK(BM_OverallSheet200Detailed)->Unit(benchmark::kMillisecond);

}  // namespace
