// Sorting 9999 records by a text key (CP932 order) and a numeric key.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/CellStore.h"

namespace {

// Rows come from a multiplicative hash of r that wraps modulo 2^32. For r = 1, h = 2654435761, so
// h % 8 = 1 and h % 1000 = 761 give "鈴木761", and h % 60 = 1 and h % 10 = 1 give "141.1".
talo::CellStore Records(int rows) {
  talo::CellStore g;
  g.SetCols(4);
  g.SetRows(rows + 1);
  const char* names[] = {"佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "山本", "中村"};
  for (int r = 1; r <= rows; ++r) {
    unsigned h = static_cast<unsigned>(r) * 2654435761u;
    g.SetText(r, 1, std::string(names[h % 8]) + std::to_string(h % 1000));
    g.SetText(r, 2, std::to_string(140 + h % 60) + "." + std::to_string(h % 10));
  }
  return g;
}

void BM_SortTextKey(benchmark::State& state) {
  for (auto _ : state) {
    // Sorting is in place, so each round rebuilds the unsorted store with the timer paused.
    state.PauseTiming();
    talo::CellStore g = Records(9999);
    state.ResumeTiming();
    g.SortRows({{1, talo::SortMode::TextAscending}}, 1, 9999);
    benchmark::DoNotOptimize(g.Text(1, 1));
  }
}
BENCHMARK(BM_SortTextKey)->Unit(benchmark::kMillisecond);

void BM_SortNumericKey(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    talo::CellStore g = Records(9999);
    state.ResumeTiming();
    g.SortRows({{2, talo::SortMode::NumericDescending}}, 1, 9999);
    benchmark::DoNotOptimize(g.Text(1, 2));
  }
}
BENCHMARK(BM_SortNumericKey)->Unit(benchmark::kMillisecond);

}  // namespace
