// Cost of the value check per cell: the data check runs it over every cell
// of up to 9999 records x 512 items, so the per-value time of each type and
// of the empty/missing fast path sets how long a full check takes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "editor/Validate.h"

namespace {

struct Typed {
  int type;
  int nCode;
  std::vector<std::string> values;
};

const Typed kTypes[] = {
    {talo::ItemType::Text, 3, {"東京都", "ｱｲｳ", "note"}},
    {talo::ItemType::Continuous, 3, {"12.5", "１，５", "1e3", "-0.25"}},
    {talo::ItemType::SaFixed, 5, {"1", "03", "５"}},
    {talo::ItemType::MaNumeric, 10, {"7,2-4,1", "9,10,3", "1-10"}},
    {talo::ItemType::MaMark, 6, {"121212", "２１２１２１"}},
    {talo::ItemType::Date, 3, {"2004/4/3", "20040403", "２００４．４．３"}},
    {talo::ItemType::Time, 3, {"123456", "7:5", "-12:30"}},
};

talo::App& AppWithItems() {
  static talo::App app = [] {
    talo::App a;
    for (int i = 0; i < static_cast<int>(std::size(kTypes)); ++i) {
      talo::ItemDef& d = a.Doc.ItemTable[static_cast<std::size_t>(i + 1)];
      d.Type = kTypes[i].type;
      d.NCode = kTypes[i].nCode;
      d.Missing = "-";
      for (int k = 1; k <= d.NCode; ++k) d.Code(k).CodeLabel = "L";
    }
    return a;
  }();
  return app;
}

// One typed value of the item of state.range(0) (1-based index into kTypes).
void BM_ValidateByType(benchmark::State& state) {
  const talo::App& app = AppWithItems();
  const int item = static_cast<int>(state.range(0));
  const auto& values = kTypes[item - 1].values;
  std::size_t k = 0;
  for (auto _ : state) {
    std::string v = values[k++ % values.size()];
    std::string e = talo::ValidateValue(app.Doc.ItemTable, v, item);
    benchmark::DoNotOptimize(e);
    benchmark::DoNotOptimize(v);
  }
  state.SetLabel("type " + std::to_string(kTypes[item - 1].type));
}
BENCHMARK(BM_ValidateByType)->DenseRange(1, 7);

// Empty cells and missing-value texts, which most of a large file holds.
void BM_ValidateEmptyOrMissing(benchmark::State& state) {
  const talo::App& app = AppWithItems();
  const std::string values[] = {"", "-"};
  std::size_t k = 0;
  for (auto _ : state) {
    std::string v = values[k % 2];
    std::string e = talo::ValidateValue(app.Doc.ItemTable, v, static_cast<int>(k % 7) + 1);
    ++k;
    benchmark::DoNotOptimize(e);
  }
}
BENCHMARK(BM_ValidateEmptyOrMissing);

}  // namespace
