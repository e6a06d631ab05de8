#include "fitness/ScoresCsv.h"

#include <fmt/format.h>

namespace talo {
namespace {

void AddColumns(std::string& header, const char* name, int count) {
  for (int k = 1; k <= count; ++k) header += fmt::format(",{}{}", name, k);
}

}  // namespace

std::string ScoresCsvHeader() {
  std::string h = "No";
  AddColumns(h, "MeasureValue", kSolkTests);
  AddColumns(h, "MeasureScore", kSolkTests);
  AddColumns(h, "KindScore", kSolkKinds);
  AddColumns(h, "ImprovedScore", kSolkKinds);
  AddColumns(h, "FactorCat", kSolkFactors);
  return h;
}

std::string ScoresCsvLine(int record, const PersonResult& r) {
  std::string line = std::to_string(record);
  // Test values are single-precision readings (or whole numbers): their
  // shortest float form is the value as typed.
  for (int m = 1; m <= kSolkTests; ++m) {
    line += ",";
    if (auto v = r.MeasureValue[static_cast<std::size_t>(m)]) line += fmt::format("{}", static_cast<float>(*v));
  }
  // Scores in the shortest text that reads back as the same double, so that
  // other programs can compare them exactly.
  auto scores = [&line](const auto& values, int count) {
    for (int k = 1; k <= count; ++k) {
      line += ",";
      if (auto v = values[static_cast<std::size_t>(k)]) line += fmt::format("{}", *v);
    }
  };
  scores(r.MeasureScore, kSolkTests);
  scores(r.KindScore, kSolkKinds);
  scores(r.ImprovedScore, kSolkKinds);
  for (int f = 1; f <= kSolkFactors; ++f) {
    line += ",";
    if (auto c = r.FactorCat[static_cast<std::size_t>(f)]) line += std::to_string(*c);
  }
  return line;
}

}  // namespace talo
