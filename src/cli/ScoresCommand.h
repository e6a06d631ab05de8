#pragma once
// talo-cli scores FILE [--cp932]: the raw SOLK scores of every record.
#include <string>
#include <vector>

#include "app/App.h"

namespace talo {

// `args` are the arguments after "scores". Returns the exit code.
int RunScoresCommand(App& app, const std::vector<std::string>& args);

}  // namespace talo
