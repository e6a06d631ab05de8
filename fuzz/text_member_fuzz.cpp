// The text member "wk1.tmp" (properties and item table) of a data file,
// beside a small valid grid member.
#include <cstddef>
#include <cstdint>

#include "DataFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  talo::fuzz::ReadMembers({reinterpret_cast<const char*>(data), size},
                          "TALO-GRID 1\r\n3 4\r\nNo.\t1)a\t2)b\t3\r\n1\tx\t1\t\r\n2\t\t2\tz\r\nEND\r\n");
  return 0;
}
