#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>

#include "app/App.h"
#include "app/ProgramHome.h"

namespace talo {
namespace {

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

TEST(ProgramHomeTest, HomeOptionThenEnvironmentThenExecutableFolder) {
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
