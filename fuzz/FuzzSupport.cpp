/*
 * Makes one private program folder per process, under /dev/shm when that directory exists and /tmp
 * otherwise, copies into it the regular files of the directory named by TALO_PROGRAMDIR, and
 * removes it at exit; WriteFile stores fuzz input in it by name.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace talo::fuzz {

const std::string& Folder() {
  static const std::string folder = [] {
    std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string templ = base + "/talo-fuzz-XXXXXX";
    if (!::mkdtemp(templ.data())) std::abort();
    std::string dir = templ + "/";
    const char* shipped = std::getenv("TALO_PROGRAMDIR");
    if (shipped) {
      std::error_code ec;
      for (const auto& e : std::filesystem::directory_iterator(shipped, ec))
        if (e.is_regular_file()) std::filesystem::copy_file(e.path(), dir + e.path().filename().string(), ec);
    }
    // The folder goes when the process ends.
    static std::string remove = dir;
    // The lambda must capture nothing to serve as an atexit function, so the path it removes is
    // kept in a static it can reach.
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(remove, ec);
    });
    return dir;
  }();
  return folder;
}

void WriteFile(const std::string& name, std::string_view bytes) {
  std::FILE* f = std::fopen((Folder() + name).c_str(), "wb");
  if (!f) std::abort();
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace talo::fuzz
