// Scores every person of a full SOLK file (9999 records), as the
// evaluation sheets and the regression do once per run.
#include <benchmark/benchmark.h>

#include "fitness/CommentList.h"
#include "fitness/EvalFunction.h"
#include "fitness/ScoreRecord.h"
#include "platform/Text.h"
#include "support/SampleData.h"

namespace {

// Built once per process like the fit benchmark's data, but with no program directory and
// FileOpened left unset.
talo::App& FullSolkFile() {
  static talo::App app = [] {
    talo::App a;
    a.Doc.NEntItem = 48;
    std::string dir = std::string(TALO_SOURCE_DIR) + "/programdir/";
    talo::ParseCommentList(talo::ReadCp932File(dir + "SolkCmtLst.csv").text, a.Solk.Comments);
    talo::ParseEvalFunction(talo::ReadCp932File(dir + "SolkParaOrg.csv").text, a.Solk.Eval);
    talo::sample::FillSolkPersons(a, 9999, 1);
    return a;
  }();
  return app;
}

void BM_ScoreAllRecords(benchmark::State& state) {
  const talo::App& app = FullSolkFile();
  for (auto _ : state) {
    double sum = 0;
    // Records are rows 1..NEntRec; row 0 holds the headings.
    for (int r = 1; r <= app.Doc.NEntRec; ++r) {
      talo::PersonResult p = talo::ScoreRecord(app, r);
      // A person without an overall score adds nothing. Summing the rest and passing the sum to
      // DoNotOptimize keeps every ScoreRecord call from being dropped.
      if (p.KindScore[talo::Overall]) sum += *p.KindScore[talo::Overall];
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["records"] = app.Doc.NEntRec;
}
BENCHMARK(BM_ScoreAllRecords)->Unit(benchmark::kMillisecond);

}  // namespace
