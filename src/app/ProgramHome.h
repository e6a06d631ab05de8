#pragma once
// Which program folder a run uses: "--home DIR", else the environment
// variable TALO_HOME, else the executable's own folder.
#include <string>
#include <vector>

namespace talo {

// `args` are the command-line arguments after the program name; "--home DIR"
// and "--home=DIR" are taken out of them. `envHome` is TALO_HOME or empty.
std::string ResolveProgramDir(std::vector<std::string>& args, const std::string& envHome,
                              const std::string& executablePath);

// The running executable's path (/proc/self/exe).
std::string CurrentExecutablePath();

}  // namespace talo
