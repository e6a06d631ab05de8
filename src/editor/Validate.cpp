#include "editor/Validate.h"

namespace talo {

std::string ValidateValue(const App& app, std::string& value, int item) {
  (void)app;
  (void)value;
  (void)item;
  return {};
}

std::string AddTimes(std::string_view a, std::string_view b) {
  (void)b;
  return std::string(a);
}

}  // namespace talo
