// The evaluation-function file SolkPara.csv: a function that reads must
// write and read back to the same numbers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fitness/EvalFunction.h"
#include "platform/Text.h"

using namespace talo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto text = DecodeCp932({reinterpret_cast<const char*>(data), size});
  if (!text) return 0;
  EvalFunction function;
  if (!ParseEvalFunction(*text, function).empty()) return 0;
  EvalFunction back;
  if (!ParseEvalFunction(EvalFunctionText(function), back).empty()) std::abort();
  if (EvalFunctionText(back) != EvalFunctionText(function)) std::abort();
  return 0;
}
