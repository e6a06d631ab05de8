#include "app/ProgramHome.h"

#include <climits>
#include <unistd.h>

#include "app/App.h"

namespace talo {
namespace {
std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}
}  // namespace

std::string ResolveProgramDir(std::vector<std::string>& args, const std::string& envHome,
                              const std::string& executablePath) {
  std::string home;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--home" && i + 1 < args.size()) {
      home = args[i + 1];
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      break;
    }
    if (args[i].rfind("--home=", 0) == 0) {
      home = args[i].substr(7);
      args.erase(args.begin() + static_cast<long>(i));
      break;
    }
  }
  if (home.empty()) home = envHome;
  if (!home.empty()) {
    char buf[PATH_MAX];
    if (home.front() != '/' && ::getcwd(buf, sizeof buf)) home = std::string(buf) + "/" + home;
    return WithSlash(home);
  }
  return ProgramFolderOf(executablePath);
}

std::string CurrentExecutablePath() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<std::size_t>(n));
}

}  // namespace talo
