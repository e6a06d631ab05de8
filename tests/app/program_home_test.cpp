/*
 * Tests how the program folder is found. It checks the folder part of an executable path and the
 * order of --home, the environment value and the executable's folder. It also checks the choice
 * between a build tree, an installed share folder and a per-user copy. Every result ends in
 * exactly one slash. The per-user copy is seeded from the installed folder without overwriting the
 * user's files.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>

#include "app/App.h"
#include "app/ProgramHome.h"
#include "support/TempDir.h"

#include <filesystem>

namespace talo {
namespace {

// The folder is the path up to and including its last slash, so a bare name or an empty path gives
// an empty folder.
TEST(ProgramHomeTest, ProgramFolderKeepsOneTrailingSlash) {
  struct Case {
    const char* executable;
    const char* folder;
  };
  for (const Case& c : {Case{"/opt/talo/talo", "/opt/talo/"}, Case{"/talo", "/"},  // the root keeps its one slash
                        Case{"/opt/調査 用/talo", "/opt/調査 用/"}, Case{"", ""}, Case{"talo", ""}}) {
    SCOPED_TRACE(c.executable);
    EXPECT_EQ(ProgramFolderOf(c.executable), c.folder);
  }
}

// --home in either form beats the environment value, which beats the executable's folder. The
// option and its value are removed from the arguments. A relative home is resolved against the
// working directory, and a trailing slash is added when missing.
TEST(ProgramHomeTest, HomeOptionThenEnvironmentThenExecutableFolder) {
  // The working directory is read only to build the expected folder for the relative "rel" case.
  char cwd[PATH_MAX];
  ASSERT_TRUE(::getcwd(cwd, sizeof cwd));
  struct Case {
    std::vector<std::string> args;
    const char* env;
    std::string folder;
    std::vector<std::string> argsLeft;
  };
  const Case cases[] = {
      {{"--home", "/data/kembo", "a.crd"}, "/env", "/data/kembo/", {"a.crd"}},
      {{"a.crd", "--home=/data/solk/"}, "", "/data/solk/", {"a.crd"}},
      {{"--home", "/"}, "", "/", {}},
      {{}, "/env/home", "/env/home/", {}},
      {{"--home", "rel"}, "", std::string(cwd) + "/rel/", {}},
      {{}, "", "/opt/talo/", {}},
      {{"--home"}, "", "/opt/talo/", {"--home"}},  // no folder after the option
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(ResolveProgramDir(args, c.env, "/opt/talo/talo"), c.folder);
    EXPECT_EQ(args, c.argsLeft);
  }
}

}  // namespace
}  // namespace talo

namespace talo {
namespace {

// Builds a fake installation prefix with share/talo and a samples subfolder, next to a build tree,
// inside a temporary folder.
TEST(ProgramHomeTest, InstalledFolderAndPerUserFolder) {
  namespace fs = std::filesystem;
  TempDir dir;
  const std::string prefix = dir.File("usr");
  fs::create_directories(prefix + "/bin");
  fs::create_directories(prefix + "/share/talo/samples");
  dir.WriteBytes("usr/share/talo/normal.ifp", "installed");
  dir.WriteBytes("usr/share/talo/samples/a.crd", "sample");
  // A build tree: the executable's folder holds the program files.
  fs::create_directories(dir.File("build/talo"));
  // A normal.ifp beside the executable is what marks this folder as a build tree, so the
  // executable's own folder is returned.
  dir.WriteBytes("build/talo/normal.ifp", "x");
  EXPECT_EQ(ProgramDirOfExecutable(dir.File("build/talo/talo"), "", dir.File("home")), dir.File("build/talo") + "/");
  // Installed and writable (as an administrator's own installation is): the installed folder.
  EXPECT_EQ(ProgramDirOfExecutable(prefix + "/bin/talo", "", dir.File("home")), prefix + "/share/talo/");

  // The per-user folder: XDG_DATA_HOME first, else ~/.local/share; seeded
  // with what it lacks, the user's own files kept.
  EXPECT_EQ(PerUserProgramDir(prefix + "/share/talo", dir.File("xdg"), dir.File("home")), dir.File("xdg/talo") + "/");
  // The first call copies the installed files, including the samples subfolder, into the new
  // per-user folder.
  EXPECT_EQ(dir.ReadBytes("xdg/talo/normal.ifp"), "installed");
  EXPECT_EQ(dir.ReadBytes("xdg/talo/samples/a.crd"), "sample");
  // The user's edited template and an added ini are left as they are by the second call, which
  // only adds files that are missing.
  dir.WriteBytes("xdg/talo/normal.ifp", "mine");
  dir.WriteBytes("xdg/talo/talo.ini", "ini");
  PerUserProgramDir(prefix + "/share/talo", dir.File("xdg"), dir.File("home"));
  EXPECT_EQ(dir.ReadBytes("xdg/talo/normal.ifp"), "mine");
  EXPECT_EQ(dir.ReadBytes("xdg/talo/talo.ini"), "ini");
  // A relative XDG_DATA_HOME is passed over for home/.local/share, and that folder is seeded too.
  EXPECT_EQ(PerUserProgramDir(prefix + "/share/talo", "relative", dir.File("home")),
            dir.File("home/.local/share/talo") + "/");
  EXPECT_TRUE(fs::exists(dir.File("home/.local/share/talo/normal.ifp")));
  // With neither a data home nor a home folder, the installed folder itself is returned.
  EXPECT_EQ(PerUserProgramDir(prefix + "/share/talo", "", ""), prefix + "/share/talo/");
}

}  // namespace
}  // namespace talo
