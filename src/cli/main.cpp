// talo-cli: the data-file tools of the program without a display.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/ProgramHome.h"
#include "cli/DataCommands.h"
#include "cli/FitCommand.h"
#include "cli/ReportCommand.h"
#include "cli/ScoresCommand.h"

namespace {

// Ties a command word to its runner, which gets the App and the arguments after the word and
// returns the exit code.
struct Command {
  const char* name;
  int (*run)(talo::App&, const std::vector<std::string>&);
};

// One line per command (its options and help in app/CommandLine.cpp).
const Command kCommands[] = {
    {"check", talo::RunCheckCommand},
    {"info", talo::RunInfoCommand},
    {"convert", talo::RunConvertCommand},
    {"scores", talo::RunScoresCommand},
    {"fit", talo::RunFitCommand},
    {"report", talo::RunReportCommand},
};

}  // namespace

int main(int argc, char* argv[]) {
  const talo::CliRequest request = talo::ParseCliArgs({argv + 1, argv + argc});
  switch (request.kind) {
    // A parse error goes to stderr with exit code 2. Help and version go to stdout with code 0,
    // before any App is built.
    case talo::CliRequest::Kind::Error: std::fprintf(stderr, "%s\n", request.error.c_str()); return 2;
    case talo::CliRequest::Kind::Help: std::fputs(talo::CliHelpText(request.command).c_str(), stdout); return 0;
    case talo::CliRequest::Kind::Version: std::printf("%s\n", talo::CliVersionText().c_str()); return 0;
    case talo::CliRequest::Kind::Run: break;
  }
  // An explicit home is passed on as a two-word "--home" argument list, together with TALO_HOME
  // (empty when unset) and the executable's path.
  std::vector<std::string> home;
  if (!request.home.empty()) home = {"--home", request.home};
  const char* env = std::getenv("TALO_HOME");
  talo::App app;
  app.ProgramDir = talo::ResolveProgramDir(home, env ? env : "", talo::CurrentExecutablePath());
  // The lookup is by exact name, and the runner's own exit code is returned.
  for (const Command& c : kCommands)
    if (request.command == c.name) return c.run(app, request.args);
  // A run request naming no listed command also exits with 2.
  return 2;
}
