#include "data/TimeText.h"

namespace talo {

std::string NormalizeTimeText(std::string& text) {
  (void)text;
  return {};
}

}  // namespace talo
