#pragma once
// talo-cli fit FILE [--ifp SOLK.ifp] [--out PATH]: a new SOLK evaluation
// function fitted to the persons of a data file or CSV file, without a
// display. Prints the log of the computation.
#include <string>
#include <vector>

#include "app/App.h"

namespace talo {

// `args` are the arguments after "fit". Exit code: 0 the function was
// written, 1 the computation failed (nothing written), 2 an input could not
// be read or the arguments are wrong.
int RunFitCommand(App& app, const std::vector<std::string>& args);

}  // namespace talo
