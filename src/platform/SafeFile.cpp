#include "platform/SafeFile.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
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

std::string NameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SyncFolder(const std::string& path) {
  int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// "<base>.<pid>.<8 hex digits>", a name no other process chooses.
std::string TempName(const std::string& base) {
  static std::mt19937 gen{std::random_device{}()};
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(gen()));
  return base + "." + std::to_string(::getpid()) + "." + suffix;
}

// The pid of a temporary file name "<base>.<pid>.<8 hex digits>" (the part
// after "<base>."), or 0 when the name is not of that form.
pid_t PidOfTempSuffix(std::string_view rest) {
  std::size_t dot = rest.find('.');
  if (dot == 0 || dot == std::string_view::npos || dot > 10 || rest.size() != dot + 9) return 0;
  long long pid = 0;
  for (std::size_t i = 0; i < dot; ++i) {
    if (rest[i] < '0' || rest[i] > '9') return 0;
    pid = pid * 10 + (rest[i] - '0');
  }
  for (std::size_t i = dot + 1; i < rest.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(rest[i]))) return 0;
  return pid > 0 && pid < (1ll << 31) ? static_cast<pid_t>(pid) : 0;
}

bool WriteAllTo(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t w = ::write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    left -= static_cast<std::size_t>(w);
  }
  return true;
}

// The mode and owner of a file that is being replaced. Its replacement
// takes them over, so that a private file stays private after a save.
struct Ownership {
  bool known = false;
  mode_t mode = 0;
  uid_t uid = 0;
  gid_t gid = 0;
};

Ownership OwnershipOf(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return {true, static_cast<mode_t>(st.st_mode & 07777), st.st_uid, st.st_gid};
}

// Owner first (a change of owner may clear mode bits), then the mode. Only
// the owner may change the owner: otherwise the group is kept where this
// user belongs to it, else the file stays this user's.
void ApplyOwnership(int fd, const Ownership& o) {
  if (!o.known) return;
  if (::fchown(fd, o.uid, o.gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), o.gid);
  (void)::fchmod(fd, o.mode);
}

// A temporary file of this process, created exclusively and locked while
// open; removed again unless it was renamed into place (Keep). It is created
// readable by this user only when it takes another file's mode (which it
// gets once written), else with the mode the umask gives a new file.
class OwnTempFile {
 public:
  OwnTempFile() = default;
  OwnTempFile(const OwnTempFile&) = delete;
  OwnTempFile& operator=(const OwnTempFile&) = delete;
  ~OwnTempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  std::string Create(const std::string& base, const Ownership& like = {}) {
    int err = EEXIST;
    const mode_t mode = like.known ? 0600 : 0666;
    for (int attempt = 0; attempt < 16 && err == EEXIST; ++attempt) {
      std::string path = TempName(base);
      int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
      if (fd >= 0) {
        ::flock(fd, LOCK_EX | LOCK_NB);
        fd_ = fd;
        path_ = std::move(path);
        return {};
      }
      err = errno;
    }
    return Failure("一時ファイルを作成できません", base, err);
  }

  std::string Write(std::string_view bytes) {
    if (!WriteAllTo(fd_, bytes)) return Failure("ファイルを書き込めません", path_, errno);
    return {};
  }

  std::string CopyFrom(const std::string& source) {
    int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return Failure("ファイルを開けません", source, errno);
    char buf[1 << 16];
    std::string error;
    while (true) {
      ssize_t n = ::read(in, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = Failure("ファイルを読めません", source, errno);
        break;
      }
      if (n == 0) break;
      if (!WriteAllTo(fd_, {buf, static_cast<std::size_t>(n)})) {
        error = Failure("ファイルを書き込めません", path_, errno);
        break;
      }
    }
    ::close(in);
    return error;
  }

  void TakeOwnership(const Ownership& o) { ApplyOwnership(fd_, o); }

  // Flushes the content to disk.
  std::string Sync() {
    if (::fsync(fd_) != 0) return Failure("ファイルを書き込めません", path_, errno);
    return {};
  }

  // Renames the file to `to`; it then no longer belongs to this object.
  std::string RenameTo(const std::string& to) {
    if (::rename(path_.c_str(), to.c_str()) != 0) return Failure("ファイルを置き換えられません", to, errno);
    path_.clear();
    return {};
  }

 private:
  int fd_ = -1;
  std::string path_;
};

// Makes the present `target` the new `bakPath`: a hard link (or a flushed
// copy) under a temporary name, then renamed over the old backup.
std::string MakeBackup(const std::string& target, const std::string& bakPath, const std::string& tmpBase,
                       BackupBy how) {
  if (how == BackupBy::LinkOrCopy) {
    for (int attempt = 0; attempt < 16; ++attempt) {
      std::string link = TempName(tmpBase);
      if (::link(target.c_str(), link.c_str()) == 0) {
        int rc = ::rename(link.c_str(), bakPath.c_str());
        int err = errno;
        // The old backup may have been the same file: the link then stays.
        ::unlink(link.c_str());
        if (rc != 0) return Failure("バックアップファイルを作成できません", bakPath, err);
        return {};
      }
      if (errno != EEXIST) break;
    }
  }
  // No hard links here: a flushed copy serves as the backup.
  const Ownership like = OwnershipOf(target);
  OwnTempFile copy;
  if (std::string e = copy.Create(tmpBase, like); !e.empty()) return e;
  copy.TakeOwnership(like);
  if (std::string e = copy.CopyFrom(target); !e.empty())
    return "バックアップファイルを作成できません: " + bakPath + "\n" + e;
  if (std::string e = copy.Sync(); !e.empty()) return "バックアップファイルを作成できません: " + bakPath + "\n" + e;
  return copy.RenameTo(bakPath);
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

std::string SyncFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Failure("ファイルを開けません", path, errno);
  int rc = ::fsync(fd);
  int e = errno;
  ::close(fd);
  if (rc != 0) return Failure("ファイルを書き込めません", path, e);
  return {};
}

void RemoveStaleTempFiles(const std::string& tmpBase) {
  const std::string folder = FolderOf(tmpBase);
  const std::string prefix = NameOf(tmpBase) + ".";
  DIR* d = ::opendir(folder.c_str());
  if (!d) return;
  while (dirent* e = ::readdir(d)) {
    std::string_view name = e->d_name;
    if (!name.starts_with(prefix)) continue;
    pid_t pid = PidOfTempSuffix(name.substr(prefix.size()));
    if (pid == 0 || pid == ::getpid()) continue;
    if (::kill(pid, 0) == 0 || errno == EPERM) continue;  // its writer still runs
    const std::string path = folder + "/" + std::string(name);
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(path.c_str());
    ::close(fd);
  }
  ::closedir(d);
}

std::string WriteFileSynced(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return Failure("ファイルを作成できません", path, errno);
  std::string error;
  if (!WriteAllTo(fd, bytes) || ::fsync(fd) != 0) error = Failure("ファイルを書き込めません", path, errno);
  if (::close(fd) != 0 && error.empty()) error = Failure("ファイルを書き込めません", path, errno);
  if (!error.empty()) ::unlink(path.c_str());
  return error;
}

std::string ReplaceKeepingBackup(const std::string& tmpPath, const std::string& target,
                                 const std::string& bakPath) {
  if (IsRegularFile(target)) {
    if (int fd = ::open(tmpPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC); fd >= 0) {
      ApplyOwnership(fd, OwnershipOf(target));
      ::close(fd);
    }
    if (std::string e = MakeBackup(target, bakPath, tmpPath, BackupBy::LinkOrCopy); !e.empty()) return e;
  }
  if (::rename(tmpPath.c_str(), target.c_str()) != 0) return Failure("ファイルを置き換えられません", target, errno);
  SyncFolder(target);
  return {};
}

std::string ReplaceFileContents(const std::string& target, std::string_view bytes,
                                const std::string& tmpBase, const std::string& bakPath, BackupBy backup) {
  RemoveStaleTempFiles(tmpBase);
  const Ownership like = OwnershipOf(target);
  OwnTempFile tmp;
  if (std::string e = tmp.Create(tmpBase, like); !e.empty()) return e;
  tmp.TakeOwnership(like);
  if (std::string e = tmp.Write(bytes); !e.empty()) return e;
  if (std::string e = tmp.Sync(); !e.empty()) return e;
  if (!bakPath.empty() && IsRegularFile(target)) {
    if (std::string e = MakeBackup(target, bakPath, tmpBase, backup); !e.empty()) return e;
  }
  if (std::string e = tmp.RenameTo(target); !e.empty()) return e;
  SyncFolder(target);
  return {};
}

}  // namespace talo
