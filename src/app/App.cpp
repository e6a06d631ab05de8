/*
 * Cuts an executable path after its last slash: /usr/bin/talo gives /usr/bin/, and a name with no
 * slash gives an empty string.
 */
#include "app/App.h"

namespace talo {

std::string ProgramFolderOf(const std::string& executablePath) {
  if (executablePath.empty()) return {};
  std::string dir = executablePath;
  auto slash = dir.find_last_of('/');
  if (slash == std::string::npos) return {};
  dir.resize(slash + 1);  // keeps "/" for the root
  return dir;
}

}  // namespace talo
