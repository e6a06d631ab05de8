#include "platform/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace talo {
namespace {

std::string Failure(const std::string& what, const std::string& path, int err) {
  return what + ": " + path + " (" + std::strerror(err) + ")";
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

void SyncFolder(const std::string& path) {
  int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string ReplaceLastThree(const std::string& path, std::string_view with) {
  if (path.size() < 3) return path + std::string(with);
  return path.substr(0, path.size() - 3) + std::string(with);
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsReadOnlyFile(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return (st.st_mode & S_IWUSR) == 0;
}

std::string WriteFileSynced(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failure("ファイルを作成できません", path, errno);
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t w = ::write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      ::unlink(path.c_str());
      return Failure("ファイルを書き込めません", path, e);
    }
    p += w;
    left -= static_cast<std::size_t>(w);
  }
  if (::fsync(fd) != 0) {
    int e = errno;
    ::close(fd);
    ::unlink(path.c_str());
    return Failure("ファイルを書き込めません", path, e);
  }
  if (::close(fd) != 0) {
    int e = errno;
    ::unlink(path.c_str());
    return Failure("ファイルを書き込めません", path, e);
  }
  return {};
}

std::string SyncFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Failure("ファイルを開けません", path, errno);
  int rc = ::fsync(fd);
  int e = errno;
  ::close(fd);
  if (rc != 0) return Failure("ファイルを書き込めません", path, e);
  return {};
}

std::string ReplaceKeepingBackup(const std::string& tmpPath, const std::string& target,
                                 const std::string& bakPath) {
  if (IsRegularFile(bakPath) && ::unlink(bakPath.c_str()) != 0)
    return Failure("バックアップファイルを削除できません", bakPath, errno);
  if (IsRegularFile(target)) {
    if (::link(target.c_str(), bakPath.c_str()) != 0) {
      // No hard links here: a flushed copy serves as the backup.
      std::error_code ec;
      std::filesystem::copy_file(target, bakPath, std::filesystem::copy_options::overwrite_existing, ec);
      if (ec) return "バックアップファイルを作成できません: " + bakPath + " (" + ec.message() + ")";
      if (std::string e = SyncFile(bakPath); !e.empty()) return e;
    }
  }
  if (::rename(tmpPath.c_str(), target.c_str()) != 0)
    return Failure("ファイルを置き換えられません", target, errno);
  SyncFolder(target);
  return {};
}

}  // namespace talo
