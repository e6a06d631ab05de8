// The grid member "wk2.tmp" (all cells) of a data file, beside a valid text
// member of three items.
#include <cstddef>
#include <cstdint>

#include "DataFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  talo::fuzz::ReadMembers(
      "TALO\r\nTALO\r\nNORMAL\r\n\r\n\r\n\r\n\r\n\r\n 3 \r\n"
      " 1 ,\"a\",\"\", 1 ,\"\",\"\", 800 ,False, 3 ,\"\",\"\",\"\"\r\n"
      " 2 ,\"b\",\"\", 3 ,\"9\",\"\", 600 ,True, 2 ,\"x\",\"y\"\r\n"
      " 3 ,\"c\",\"\", 4 ,\"\",\"\", 700 ,False, 1 ,\"A\",\"A\"\r\n",
      {reinterpret_cast<const char*>(data), size});
  return 0;
}
