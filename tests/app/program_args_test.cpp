/*
 * Tests command-line parsing and how the parsed arguments steer start-up. ParseProgramArgs turns
 * an argument list into a ProgramArgs of system, file and error. StartUp then takes those
 * arguments together with talo.ini and the templates in a temporary program folder. The system it
 * picks and the template path it stores in Settings are checked. OpenNamedFile is tested after a
 * successful start, against good, mixed-case, missing and folder paths.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ProgramArgs.h"
#include "app/ShellFakeUi.h"
#include "app/Startup.h"
#include "data/FileCommands.h"
#include "support/TempDir.h"

namespace talo {
namespace {

// System names are turned into upper case, and both "--system X" and "--system=X" are accepted.
// The option may come before or after the file, and "-" is taken as a file name. For the error
// rows only the message is compared.
TEST(ProgramArgs, SystemAndFile) {
  struct Case {
    std::vector<std::string> args;
    const char* system;
    const char* file;
    const char* error;
  } cases[] = {
      {{}, "", "", ""},
      {{"a.crd"}, "", "a.crd", ""},
      {{"--system", "kembo"}, "KEMBO", "", ""},
      {{"--system=Solk", "x.csv"}, "SOLK", "x.csv", ""},
      {{"x.csv", "--system", "TALO"}, "TALO", "x.csv", ""},
      {{"--system"}, "", "", "--system にシステム名 (talo, kembo, solk) がありません"},
      {{"--system", "owas"}, "", "", "不明なシステム名です: owas (talo, kembo, solk)"},
      {{"--fast"}, "", "", "不明なオプションです: --fast"},
      {{"a.crd", "b.crd"}, "", "a.crd", "開くファイルは一つだけ指定できます"},
      {{"-"}, "", "-", ""},
  };
  for (const Case& c : cases) {
    const ProgramArgs a = ParseProgramArgs(c.args);
    EXPECT_EQ(a.error, c.error) << testing::PrintToString(c.args);
    if (!a.error.empty()) continue;
    EXPECT_EQ(a.system, c.system) << testing::PrintToString(c.args);
    EXPECT_EQ(a.file, c.file) << testing::PrintToString(c.args);
  }
}

// Copies the three templates and their two tables from the program folder, plus the KEMBO sample
// data, into a temporary folder that becomes ProgramDir.
struct StartWithArgs : ::testing::Test {
  TempDir dir;
  App app;
  ShellFakeUi ui;
  StartWithArgs() {
    for (const char* f : {"normal.ifp", "kembo.ifp", "solk.ifp", "KemboACTbl1.csv", "SolkCmtLst.csv"})
      dir.CopyFromProgramDir(f);
    // TALO_SOURCE_DIR is the source-tree root given at build time, from which the sample data is
    // copied.
    std::filesystem::copy_file(std::string(TALO_SOURCE_DIR) + "/programdir/samples/kembo_sample.crd",
                               dir.File("kembo_sample.crd"));
    app.ProgramDir = dir.Path();
  }
};

// A data file of another system starts that system, whatever system was
// asked for; a template of the same system as asked for is kept.
TEST_F(StartWithArgs, TheFileOrTheOptionChoosesTheSystem) {
  const std::string kemboFile = dir.File("kembo_sample.crd");
  ASSERT_TRUE(std::filesystem::exists(kemboFile));
  struct Case {
    const char* ini;
    ProgramArgs args;
    const char* system;
    const char* templ;
  } cases[] = {
      {"normal.ifp", {"", kemboFile, ""}, "KEMBO", "kembo.ifp"},
      {"normal.ifp", {"SOLK", kemboFile, ""}, "KEMBO", "kembo.ifp"},
      {"normal.ifp", {"SOLK", "", ""}, "SOLK", "solk.ifp"},
      {"kembo.ifp", {"", kemboFile, ""}, "KEMBO", "kembo.ifp"},
      {"kembo.ifp", {"TALO", "", ""}, "TALO", "normal.ifp"},
      {"normal.ifp", {"", dir.File("missing.crd"), ""}, "TALO", "normal.ifp"},
      {"normal.ifp", {"", dir.File("list.csv"), ""}, "TALO", "normal.ifp"},
  };
  // Taken together, the rows show a rule. A KEMBO data file overrides the requested system and the
  // ini's template. A file that is missing or not a .crd leaves the choice to the option and the
  // ini, which fall back to normal.ifp for TALO.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ini) + " / " + c.args.system + " / " + c.args.file);
    dir.WriteCp932("talo.ini", dir.File(c.ini) + "\n\n 2 \n");
    // App and UI are rebuilt for each case so that nothing from the previous start carries over.
    // ProgramDir is set again because App{} clears it.
    app = App{};
    app.ProgramDir = dir.Path();
    ui = ShellFakeUi{};
    ASSERT_TRUE(StartUp(app, ui, c.args));
    EXPECT_EQ(app.Doc.FileProperty.SystemName, c.system);
    EXPECT_EQ(app.Settings.PropFilePath, dir.File(c.templ));
  }
}

TEST_F(StartWithArgs, TheNamedFileOpensOrIsRefused) {
  // The file is passed to StartUp and then opened explicitly. Opening a .crd sets FileOpened, the
  // kind and the path, and puts the file name into the caption.
  ASSERT_TRUE(StartUp(app, ui, ProgramArgs{"", dir.File("kembo_sample.crd"), ""}));
  OpenNamedFile(app, ui, dir.File("kembo_sample.crd"));
  EXPECT_TRUE(app.FileOpened);
  EXPECT_EQ(app.DataFileKind, "crd");
  EXPECT_EQ(app.DataFilePath, dir.File("kembo_sample.crd"));
  EXPECT_NE(ui.caption.find("kembo_sample.crd"), std::string::npos);

  // FileOpened is reset so that the next open is judged on its own.
  app.FileOpened = false;
  // The extension is matched without regard to case: list.CSV is taken as kind "csv", and its path
  // goes to CsvFilePath instead of DataFilePath.
  dir.WriteCp932("list.CSV", "a,b\n1,2\n");
  OpenNamedFile(app, ui, dir.File("list.CSV"));
  EXPECT_EQ(app.DataFileKind, "csv");
  EXPECT_EQ(app.CsvFilePath, dir.File("list.CSV"));

  app.FileOpened = false;
  ui.log.clear();
  // A missing file and a folder are each refused with one logged message. Only the first message's
  // text is checked.
  for (const std::string& bad : {dir.File("missing.crd"), dir.Path()}) {
    OpenNamedFile(app, ui, bad);
    EXPECT_FALSE(app.FileOpened) << bad;
  }
  ASSERT_EQ(ui.log.size(), 2u);
  EXPECT_NE(ui.log[0].find("ファイル名が正しく指定されていません"), std::string::npos) << ui.log[0];
}

}  // namespace
}  // namespace talo
