#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "platform/SafeFile.h"
#include "support/TempDir.h"

namespace talo {
namespace {

std::vector<std::string> FilesIn(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

pid_t EndedProcess() {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

TEST(SafeFile, ReplacesKeepingOneBackupAndNoTemporaryFile) {
  TempDir dir;
  const std::string target = dir.File("a.crd"), base = dir.File("a.tmp"), bak = dir.File("a.bak");
  for (BackupBy how : {BackupBy::LinkOrCopy, BackupBy::Copy}) {
    ASSERT_EQ(ReplaceFileContents(target, "one", base, bak, how), "");
    ASSERT_EQ(ReplaceFileContents(target, "two", base, bak, how), "");
    ASSERT_EQ(ReplaceFileContents(target, "three", base, bak, how), "");
    EXPECT_EQ(dir.ReadBytes("a.crd"), "three");
    EXPECT_EQ(dir.ReadBytes("a.bak"), "two");
    EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"a.bak", "a.crd"}));
    std::filesystem::remove(target);
    std::filesystem::remove(bak);
  }
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// A replaced file keeps its mode (a private file stays private) and, where
// this process may set it, its owner; a new file gets what the umask gives.
TEST(SafeFile, ReplacementKeepsTheModeAndOwnerOfTheFileItReplaces) {
  TempDir dir;
  const std::string target = dir.File("a.crd"), base = dir.File("a.tmp"), bak = dir.File("a.bak");
  const mode_t oldMask = ::umask(022);
  for (BackupBy how : {BackupBy::LinkOrCopy, BackupBy::Copy}) {
    for (mode_t mode : {0600, 0640, 0664, 0444}) {
      SCOPED_TRACE(std::to_string(mode) + (how == BackupBy::Copy ? " copy" : " link"));
      std::filesystem::remove(target);
      std::filesystem::remove(bak);
      dir.WriteBytes("a.crd", "old");
      ASSERT_EQ(::chmod(target.c_str(), mode), 0);
      ASSERT_EQ(ReplaceFileContents(target, "new", base, bak, how), "");
      EXPECT_EQ(dir.ReadBytes("a.crd"), "new");
      EXPECT_EQ(ModeOf(target), mode);
      EXPECT_EQ(ModeOf(bak), mode);
    }
  }
  for (mode_t mask : {022, 027, 077, 002}) {
    SCOPED_TRACE(mask);
    ::umask(mask);
    std::filesystem::remove(target);
    ASSERT_EQ(ReplaceFileContents(target, "new", base, bak), "");
    EXPECT_EQ(ModeOf(target), 0666 & ~mask);
  }
  ::umask(oldMask);
  if (::geteuid() == 0) {
    // Only the super-user may give a file away: the owner and group come back.
    dir.WriteBytes("owned.crd", "old");
    ASSERT_EQ(::chown(dir.File("owned.crd").c_str(), 4321, 4322), 0);
    ASSERT_EQ(ReplaceFileContents(dir.File("owned.crd"), "new", dir.File("owned.tmp"), dir.File("owned.bak")), "");
    struct stat st {};
    ASSERT_EQ(::stat(dir.File("owned.crd").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
  }
}

// A save killed halfway leaves its temporary file; the next save of the same
// file removes it once its process has ended, and nothing else.
TEST(SafeFile, StaleTemporaryFilesOfEndedWritersAreRemoved) {
  TempDir dir;
  const std::string dead = "a.tmp." + std::to_string(EndedProcess()) + ".0badf00d";
  const std::string alive = "a.tmp." + std::to_string(::getppid()) + ".12345678";
  const std::vector<std::string> others = {"a.tmp", "a.tmp.1.x", "b.tmp.99999999.0badf00d", "a.tmp.notapid.0badf00d"};
  dir.WriteBytes(dead, "half a file");
  dir.WriteBytes(alive, "being written");
  for (const std::string& name : others) dir.WriteBytes(name, "x");
  ASSERT_EQ(ReplaceFileContents(dir.File("a.crd"), "new", dir.File("a.tmp"), dir.File("a.bak")), "");
  EXPECT_FALSE(dir.Exists(dead));
  EXPECT_TRUE(dir.Exists(alive));
  for (const std::string& name : others) EXPECT_TRUE(dir.Exists(name)) << name;
}

// Temporary names are never reached through a link planted in the folder,
// and a failed write leaves neither a temporary file nor a changed target.
TEST(SafeFile, FailedWritesLeaveNothingBehind) {
  TempDir dir;
  dir.WriteBytes("a.crd", "old");
  EXPECT_NE(ReplaceFileContents(dir.File("nowhere/a.crd"), "new", dir.File("nowhere/a.tmp"), dir.File("nowhere/a.bak")), "");
  // The backup cannot be made: a folder holds its name.
  std::filesystem::create_directory(dir.File("a.bak"));
  dir.WriteBytes("a.bak/inside", "x");
  EXPECT_NE(ReplaceFileContents(dir.File("a.crd"), "new", dir.File("a.tmp"), dir.File("a.bak")), "");
  EXPECT_EQ(dir.ReadBytes("a.crd"), "old");
  EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"a.bak", "a.crd"}));
}

// Where the backup must be copied (no hard links) and the disk fills up,
// the old backup stays whole and the target keeps its content.
TEST(SafeFile, AFailedBackupCopyKeepsTheOldBackup) {
  TempDir dir;
  const std::string current(64 << 10, 'c');
  dir.WriteBytes("a.crd", current);
  dir.WriteBytes("a.bak", "old backup");
  pid_t pid = ::fork();
  if (pid == 0) {
    // A file system that takes no more than 16 KB per file.
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {16 << 10, 16 << 10};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string e = ReplaceFileContents(dir.File("a.crd"), "new", dir.File("a.tmp"), dir.File("a.bak"), BackupBy::Copy);
    ::_exit(e.empty() ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(dir.ReadBytes("a.bak"), "old backup");
  EXPECT_EQ(dir.ReadBytes("a.crd"), current);
  EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"a.bak", "a.crd"}));
}

}  // namespace
}  // namespace talo
