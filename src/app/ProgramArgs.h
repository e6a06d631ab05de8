#pragma once
// The command line of the program window: "talo [--system talo|kembo|solk]
// [FILE]" ("--home DIR" is taken out before, see ProgramHome.h). A system
// chooses the program folder's template of that system; a file is opened
// after start-up, and a data file starts the system it was written by,
// whatever system was asked for.
#include <string>
#include <vector>

namespace talo {

struct ProgramArgs {
  std::string system;  // "TALO", "KEMBO", "SOLK" or empty
  std::string file;    // as given, or empty
  std::string error;   // one line when the arguments cannot be used
};

ProgramArgs ParseProgramArgs(const std::vector<std::string>& args);

}  // namespace talo
