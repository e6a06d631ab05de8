#pragma once
// OWAS posture codes and their action category.
#include <string>
#include <string_view>

#include "app/App.h"

namespace talo {

// Action category "1".."4" of (back, arms, legs, load) code texts, or ""
// when any code is not valid.
std::string JudgeAc(const App& app, std::string_view back, std::string_view arms, std::string_view legs,
                    std::string_view load);

}  // namespace talo
