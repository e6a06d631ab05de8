// The data file as a whole: the container with its two members.
#include <cstddef>
#include <cstdint>

#include "DataFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  talo::fuzz::WriteFile("fuzz.crd", {reinterpret_cast<const char*>(data), size});
  talo::fuzz::ReadSaveReadBack("fuzz.crd");
  return 0;
}
