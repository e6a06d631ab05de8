// The action-category table KemboACTbl1.csv.
#include <cstddef>
#include <cstdint>

#include "posture/AcTable.h"
#include "platform/Text.h"

using namespace talo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto text = DecodeCp932({reinterpret_cast<const char*>(data), size});
  // Input that does not decode as CP932 is skipped, so only decoded text ever reaches the parser.
  if (!text) return 0;
  std::array<int, kAcTableSize> table{};
  ParseAcTable(*text, table);
  return 0;
}
