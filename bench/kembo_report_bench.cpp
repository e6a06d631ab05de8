// The OWAS evaluation report of a full KEMBO file (9999 observations).
// Targets: the document built in under 0.3 s; the PDF (document and
// export, as `talo-cli report kembo --pdf` does) in under 2 s.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ConsoleUi.h"
#include "data/PropertyFile.h"
#include "platform/ReportView.h"
#include "platform/ui/ReportPainter.h"
#include "posture/KemboReport.h"
#include "support/SampleData.h"

namespace {

// Built on the first call and shared by all three benchmarks. It loads kembo.ifp from the source
// tree's program folder, fills sample observations and then sets NEntRec to 9999, so the report
// covers the full record count.
talo::App& FullKemboFile() {
  static talo::App app = [] {
    talo::App a;
    talo::ConsoleUi ui;
    a.ProgramDir = std::string(TALO_SOURCE_DIR) + "/programdir/";
    a.Settings.PropFilePath = a.ProgramFile("kembo.ifp");
    talo::LoadPropertyFile(a, ui);
    talo::sample::FillKemboObservations(a, 5000, 1);
    a.Doc.NEntRec = 9999;
    return a;
  }();
  return app;
}

// Each call makes a new ReportView, runs the report into it and takes its finished pages, so
// callers time the whole build.
talo::PageDocument BuildReport(talo::App& app) {
  talo::ConsoleUi ui;
  talo::ReportView doc;
  talo::KemboReport(app, ui, doc);
  return doc.TakeOutput();
}

void BM_KemboReportDocument(benchmark::State& state) {
  talo::App& app = FullKemboFile();
  std::size_t pages = 0;
  // Only the last iteration's page count is kept for the counter.
  for (auto _ : state) pages = static_cast<std::size_t>(BuildReport(app).PageCount());
  state.counters["records"] = app.Doc.NEntRec;
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_KemboReportDocument)->Unit(benchmark::kMillisecond);

void BM_KemboReportText(benchmark::State& state) {
  talo::App& app = FullKemboFile();
  // Built once outside the loop, so only the text export is timed.
  const talo::PageDocument doc = BuildReport(app);
  for (auto _ : state) benchmark::DoNotOptimize(talo::ExportText(doc, "\n").size());
}
BENCHMARK(BM_KemboReportText)->Unit(benchmark::kMillisecond);

void BM_KemboReportPdf(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "kembo_report_bench";
  static char* argv[] = {name, nullptr};
  // Creates a GUI application only if none exists yet, using the offscreen platform unless
  // QT_QPA_PLATFORM is set; argc and argv are static because Qt keeps references to them.
  if (!QGuiApplication::instance()) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QGuiApplication(argc, argv);
  }
  talo::App& app = FullKemboFile();
  const std::string path = "/tmp/talo_kembo_report_bench.pdf";
  for (auto _ : state) {
    // Both the report build and the PDF export are timed in each iteration.
    const talo::OutputResult result = talo::ExportReportPdf(BuildReport(app), path);
    if (!result.Ok()) state.SkipWithError(result.error.c_str());
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_KemboReportPdf)->Unit(benchmark::kMillisecond);

}  // namespace
