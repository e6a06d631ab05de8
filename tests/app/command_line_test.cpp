/*
 * Runs table-driven checks of ParseCliArgs and of the help and version texts. Each case line is
 * split on whitespace, parsed, and compared with the expected kind, command and home. For
 * non-error results the case also checks the arguments, and for errors the exact one-line message.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace talo {
namespace {

// Splits on whitespace, so an empty line gives an empty argument list.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The expected arguments show normalisation. Positional arguments come first, followed by options
// in their given order; the "=" form is split into name and value, and --home is removed into its
// own field. For example, "--cp932 info --ifp=t.ifp a.crd" gives "a.crd --cp932 --ifp t.ifp". "--"
// makes the following word positional, and --help or --version anywhere overrides the command.
TEST(CommandLine, ParsesCommandsOptionsHelpAndErrors) {
  using K = CliRequest::Kind;
  struct {
    const char* line;
    K kind;
    const char* command;
    const char* args;  // the command's arguments joined by blanks, or the error
    // Cases that leave this member out expect an empty home.
    const char* home = "";
  } cases[] = {
      {"check a.crd", K::Run, "check", "a.crd"},
      {"check a.csv --ifp t.ifp --cp932", K::Run, "check", "a.csv --ifp t.ifp --cp932"},
      // Options before the command, the "=" form, and --home anywhere.
      {"--ifp t.ifp --home /h check a.csv", K::Run, "check", "a.csv --ifp t.ifp", "/h"},
      {"--cp932 info --ifp=t.ifp a.crd", K::Run, "info", "a.crd --cp932 --ifp t.ifp"},
      {"convert a.crd b.csv --encoding utf-8-bom --home=/h", K::Run, "convert", "a.crd b.csv --encoding utf-8-bom", "/h"},
      {"report --pdf o.pdf kembo k.csv --text", K::Run, "report", "kembo k.csv --pdf o.pdf --text"},
      {"fit -- --odd.crd", K::Run, "fit", "--odd.crd"},
      {"scores s.csv", K::Run, "scores", "s.csv"},
      // Help and version.
      {"--help", K::Help, "", ""},
      {"-h", K::Help, "", ""},
      {"help", K::Help, "", ""},
      {"help convert", K::Help, "convert", ""},
      {"convert --help", K::Help, "convert", ""},
      {"--help fit", K::Help, "fit", ""},
      {"check a.crd --help", K::Help, "check", ""},
      {"--version", K::Version, "", ""},
      {"check --version", K::Version, "", ""},
      // Errors: one line that names the command when there is one.
      {"", K::Error, "", "talo-cli: コマンドが指定されていません (talo-cli --help)"},
      {"frobnicate a.crd", K::Error, "", "talo-cli: 不明なコマンドです: frobnicate (talo-cli --help)"},
      {"help frobnicate", K::Error, "", "talo-cli: 不明なコマンドです: frobnicate (talo-cli --help)"},
      {"check a.crd --bogus", K::Error, "check", "talo-cli check: 不明なオプションです: --bogus (talo-cli help check)"},
      {"--bogus check a.crd", K::Error, "", "talo-cli: 不明なオプションです: --bogus (talo-cli --help)"},
      {"check a.crd --ifp", K::Error, "check", "talo-cli check: --ifp に値 FILE.ifp がありません (talo-cli help check)"},
      {"check a.crd --ifp=", K::Error, "check", "talo-cli check: --ifp の値が空です (talo-cli help check)"},
      {"check a.crd --cp932=yes", K::Error, "check", "talo-cli check: --cp932 は値を取りません (talo-cli help check)"},
      {"check a.crd --pdf o.pdf", K::Error, "check",
       "talo-cli check: このコマンドにないオプションです: --pdf (talo-cli help check)"},
      {"check", K::Error, "check", "talo-cli check: 引数が足りません (FILE) (talo-cli help check)"},
      {"convert a.crd", K::Error, "convert", "talo-cli convert: 引数が足りません (INPUT OUTPUT) (talo-cli help convert)"},
      {"report a.crd", K::Error, "report", "talo-cli report: 引数が足りません (KIND FILE) (talo-cli help report)"},
      {"info a.crd b.crd", K::Error, "info", "talo-cli info: 余分な引数があります: b.crd (talo-cli help info)"},
      {"--home", K::Error, "", "talo-cli: --home に値 DIR がありません (talo-cli --help)"},
  };
  // Kind, command and home are compared in every case; the fourth column is read as the error text
  // or as the joined arguments, depending on the expected kind.
  for (const auto& c : cases) {
    const CliRequest r = ParseCliArgs(Words(c.line));
    EXPECT_EQ(r.kind, c.kind) << c.line;
    EXPECT_EQ(r.command, c.command) << c.line;
    EXPECT_EQ(r.home, c.home) << c.line;
    if (c.kind == K::Error) {
      EXPECT_EQ(r.error, c.args) << c.line;
    } else {
      std::string joined;
      // Joins the arguments with single blanks and no leading blank, matching how the table writes
      // them.
      for (const std::string& a : r.args) joined += (joined.empty() ? "" : " ") + a;
      EXPECT_EQ(joined, c.args) << c.line;
    }
  }
}

TEST(CommandLine, HelpDescribesEveryCommandOptionAndExitCode) {
  const std::string overview = CliHelpText("");
  for (const CliCommandSpec& c : CliCommands()) {
    // The overview must list each command name indented by two blanks.
    EXPECT_NE(overview.find(std::string("  ") + c.name), std::string::npos) << c.name;
    const std::string help = CliHelpText(c.name);
    // Each command's help must open with a usage line of its name and its arguments, then mention
    // every option, --home DIR and exit code 0.
    EXPECT_TRUE(help.starts_with(std::string("使い方: talo-cli ") + c.name + " " + c.arguments)) << help;
    for (const CliOption& o : c.options) EXPECT_NE(help.find(o.name), std::string::npos) << c.name << " " << o.name;
    EXPECT_NE(help.find("--home DIR"), std::string::npos) << c.name;
    EXPECT_NE(help.find("終了コード: 0"), std::string::npos) << c.name;
  }
  EXPECT_NE(CliHelpText("convert").find("cp932 (既定), utf-8, utf-8-bom"), std::string::npos);
  EXPECT_TRUE(CliVersionText().starts_with("talo-cli 0.")) << CliVersionText();
}

}  // namespace
}  // namespace talo
