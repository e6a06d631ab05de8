#pragma once
// Which program folder a run uses: "--home DIR", else the environment
// variable TALO_HOME, else the executable's own folder when it holds the
// program files (a build tree), else the installed folder ../share/talo
// beside the executable's bin/ folder; an installed folder that is not
// writable gives way to the per-user folder ($XDG_DATA_HOME/talo, by
// default ~/.local/share/talo), seeded with the installed files.
#include <string>
#include <vector>

namespace talo {

// `args` are the command-line arguments after the program name; "--home DIR"
// and "--home=DIR" are taken out of them. `envHome` is TALO_HOME or empty.
std::string ResolveProgramDir(std::vector<std::string>& args, const std::string& envHome,
                              const std::string& executablePath);

// The program folder of an executable without --home or TALO_HOME (see
// above). `xdgDataHome` and `home` are the environment's XDG_DATA_HOME and
// HOME. Files of the installed folder missing from the per-user folder are
// copied there; files already there are kept as they are.
std::string ProgramDirOfExecutable(const std::string& executablePath, const std::string& xdgDataHome,
                                   const std::string& home);

// The per-user program folder ($XDG_DATA_HOME/talo, else
// $HOME/.local/share/talo), given every file of `installed` it lacks.
// Returns `installed` when neither variable names a folder.
std::string PerUserProgramDir(const std::string& installed, const std::string& xdgDataHome, const std::string& home);

// The running executable's path (/proc/self/exe).
std::string CurrentExecutablePath();

}  // namespace talo
