/*
 * Works out which program folder a run reads its files from and, for a read-only install, makes a
 * per-user copy. ResolveProgramDir takes "--home" out of the arguments; without it, it falls back
 * to TALO_HOME and then to ProgramDirOfExecutable. That function picks a build tree, the installed
 * share/talo folder or PerUserProgramDir. Every folder returned by ResolveProgramDir ends with
 * "/", so callers can append file names directly.
 */
#include "app/ProgramHome.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "app/App.h"

namespace talo {
namespace {
std::string WithSlash(std::string dir) {
  // An empty string stays empty rather than turning into "/".
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Copies every file of `from` that `to` does not hold yet, folders included.
void Seed(const std::filesystem::path& from, const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  // Errors go into ec and are not reported; the caller checks afterwards whether the target folder
  // exists.
  std::error_code ec;
  fs::create_directories(to, ec);
  for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path target = to / fs::relative(it->path(), from, ec);
    if (it->is_directory(ec)) {
      fs::create_directories(target, ec);
    } else if (it->is_regular_file(ec) && !fs::exists(target, ec)) {
      fs::copy_file(it->path(), target, ec);
      // The installed files are read-only; their copies are the user's own.
      fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    }
  }
}

}  // namespace

std::string ProgramDirOfExecutable(const std::string& executablePath, const std::string& xdgDataHome,
                                   const std::string& home) {
  namespace fs = std::filesystem;
  const std::string own = ProgramFolderOf(executablePath);
  std::error_code ec;
  // Any one of the three template files marks the executable's own folder as a build tree.
  if (own.empty() || fs::exists(own + "normal.ifp", ec) || fs::exists(own + "kembo.ifp", ec) ||
      fs::exists(own + "solk.ifp", ec))
    return own;
  const fs::path installed = fs::weakly_canonical(fs::path(own) / ".." / "share" / "talo", ec);
  if (ec || !fs::is_directory(installed, ec)) return own;
  // A writable installed folder is used where it is.
  if (::access(installed.c_str(), W_OK) == 0) return WithSlash(installed.string());
  return PerUserProgramDir(installed.string(), xdgDataHome, home);
}

std::string PerUserProgramDir(const std::string& installed, const std::string& xdgDataHome, const std::string& home) {
  namespace fs = std::filesystem;
  // XDG_DATA_HOME counts only when it is an absolute path; with it unset and HOME=/home/u, the
  // base is /home/u/.local/share.
  const std::string base = !xdgDataHome.empty() && xdgDataHome.front() == '/' ? xdgDataHome
                           : !home.empty()                                   ? home + "/.local/share"
                                                                               : std::string();
  if (base.empty()) return WithSlash(installed);
  const fs::path user = fs::path(base) / "talo";
  Seed(installed, user);
  std::error_code ec;
  // If the per-user folder could not be created, the installed one is used instead.
  return fs::is_directory(user, ec) ? WithSlash(user.string()) : WithSlash(installed);
}

std::string ResolveProgramDir(std::vector<std::string>& args, const std::string& envHome,
                              const std::string& executablePath) {
  std::string home;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--home" && i + 1 < args.size()) {
      home = args[i + 1];
      // Removes both "--home" and its value so ParseProgramArgs never sees them; a final "--home"
      // with no value after it is left in place.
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
    // A relative folder is made absolute against the working folder, so "data" run from /tmp gives
    // "/tmp/data/".
    if (home.front() != '/' && ::getcwd(buf, sizeof buf)) home = std::string(buf) + "/" + home;
    return WithSlash(home);
  }
  return ProgramDirOfExecutable(executablePath, Env("XDG_DATA_HOME"), Env("HOME"));
}

std::string CurrentExecutablePath() {
  char buf[PATH_MAX];
  // readlink does not add a terminating NUL, so the string is built from the returned length.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<std::size_t>(n));
}

}  // namespace talo
