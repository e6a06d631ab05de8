// The comment list SolkCmtLst.csv.
#include <cstddef>
#include <cstdint>

#include "fitness/CommentList.h"
#include "platform/Text.h"

using namespace talo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto text = DecodeCp932({reinterpret_cast<const char*>(data), size});
  // Bytes that are not valid CP932 end the run early, and the parser sees only decoded text.
  if (!text) return 0;
  CommentList list;
  ParseCommentList(*text, list);
  return 0;
}
