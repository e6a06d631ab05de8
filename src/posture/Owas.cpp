#include "posture/Owas.h"

namespace talo {

std::string JudgeAc(const App& app, std::string_view back, std::string_view arms, std::string_view legs,
                    std::string_view load) {
  (void)app;
  (void)back;
  (void)arms;
  (void)legs;
  (void)load;
  return {};
}

}  // namespace talo
