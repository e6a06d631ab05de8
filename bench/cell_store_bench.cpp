// Fills a full-size grid (9999 records x 513 columns) with short mixed texts,
// then reads every cell once; reports the resident memory.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSupport.h"
#include "platform/CellStore.h"

namespace {

// Texts are picked in rotation by a running counter, so neighbouring cells get different samples.
std::vector<std::string> Samples() {
  return {"1", "23", "abc", "体重", "12.5", "はい", "2024/01/02", "ｱｲｳ", "欠損", "東京都", "x", "999999"};
}

void BM_FillAndReadFullGrid(benchmark::State& state) {
  const auto samples = Samples();
  std::size_t resident = 0;
  for (auto _ : state) {
    talo::CellStore g;
    // There are 10000 rows, but the fill loop starts at row 1, so row 0 stays empty while the read
    // loop still visits it.
    g.SetRows(10000);
    g.SetCols(513);
    std::size_t k = 0;
    for (int r = 1; r < 10000; ++r)
      for (int c = 0; c < 513; ++c) {
        const std::string& s = samples[k++ % samples.size()];
        // k has already been incremented, and the cut is clamped to the text's size: at k=3 the
        // sample is "abc" and the cut is 1+3*3=10, so all 3 bytes are kept.
        g.SetText(r, c, std::string_view(s).substr(0, 1 + (k % 6) * 3 > s.size() ? s.size() : 1 + (k % 6) * 3));
      }
    std::size_t total = 0;
    for (int r = 0; r < 10000; ++r)
      for (int c = 0; c < 513; ++c) total += g.Text(r, c).size();
    benchmark::DoNotOptimize(total);
    // Taken on every iteration, so only the last iteration's figure reaches the counter.
    resident = talo::bench::ResidentBytes();
    state.counters["store_MB"] = static_cast<double>(g.MemoryBytes()) / 1e6;
  }
  state.counters["resident_MB"] = static_cast<double>(resident) / 1e6;
}
BENCHMARK(BM_FillAndReadFullGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
