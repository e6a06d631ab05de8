// Fits a new evaluation function to a full SOLK file (9999 persons): the
// five passes over the records, the regressions, the log and the written
// "SolkPara.csv". Target: under 0.5 s.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/ConsoleUi.h"
#include "fitness/CommentList.h"
#include "fitness/EvalFunction.h"
#include "fitness/MakeEvalFunction.h"
#include "platform/Text.h"
#include "support/SampleData.h"

namespace {

// Built once per process. A new temporary directory from mkdtemp becomes ProgramDir, so the fit's
// written files land there, and the run aborts if it cannot be made. The comment list and the
// original function come from the source tree before 9999 persons are drawn with seed 1.
talo::App& FullSolkFile() {
  static talo::App app = [] {
    talo::App a;
    std::string templ = (std::filesystem::temp_directory_path() / "talo-bench-XXXXXX").string();
    if (!::mkdtemp(templ.data())) std::abort();
    a.ProgramDir = templ + "/";
    a.Doc.NEntItem = 48;
    std::string dir = std::string(TALO_SOURCE_DIR) + "/programdir/";
    talo::ParseCommentList(talo::ReadCp932File(dir + "SolkCmtLst.csv").text, a.Solk.Comments);
    talo::ParseEvalFunction(talo::ReadCp932File(dir + "SolkParaOrg.csv").text, a.Solk.Eval);
    talo::sample::FillSolkPersons(a, 9999, 1);
    a.FileOpened = true;
    return a;
  }();
  return app;
}

void BM_FitEvalFunction(benchmark::State& state) {
  talo::App& app = FullSolkFile();
  talo::ConsoleUi ui;
  const talo::EvalFunctionTarget target = talo::ProgramEvalFunctionTarget(app);
  for (auto _ : state) {
    // Any result but Written ends the run with an error, so no time is reported for a failed fit.
    if (talo::MakeEvalFunction(app, ui, target) != talo::EvalFitResult::Written) {
      state.SkipWithError("the fit failed");
      break;
    }
    benchmark::DoNotOptimize(app.StatusLog.size());
  }
  // NEntRec is 9999, set when FillSolkPersons prepared the grid.
  state.counters["records"] = app.Doc.NEntRec;
}
BENCHMARK(BM_FitEvalFunction)->Unit(benchmark::kMillisecond);

}  // namespace
