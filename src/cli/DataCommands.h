#pragma once
// talo-cli check, info and convert: the data-file tools without a display.
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Ui.h"

namespace talo {

// `args` are the arguments after the command name. Each returns the exit
// code: 0 done, 1 (check only) errors found, 2 the file could not be read
// or written (the reason on the error stream) or the arguments are wrong.
int RunCheckCommand(App& app, const std::vector<std::string>& args);
int RunInfoCommand(App& app, const std::vector<std::string>& args);
int RunConvertCommand(App& app, const std::vector<std::string>& args);

// Loads the template (`ifp`, or for a .crd the template of the system that
// wrote it) and then the file as the program opens it: a .crd as a data
// file, a .csv or .txt as the CSV import does. Returns an error text, empty
// when read.
std::string LoadForCli(App& app, Ui& ui, const std::string& ifp, const std::string& file);

}  // namespace talo
