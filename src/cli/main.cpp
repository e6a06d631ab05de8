// talo-cli: the data-file tools of the program without a display.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/ProgramHome.h"
#include "cli/DataCommands.h"
#include "cli/FitCommand.h"
#include "cli/ReportCommand.h"
#include "cli/ScoresCommand.h"

namespace {

struct Command {
  const char* name;
  int (*run)(talo::App&, const std::vector<std::string>&);
};

// One line per command.
const Command kCommands[] = {
    {"check", talo::RunCheckCommand},
    {"info", talo::RunInfoCommand},
    {"convert", talo::RunConvertCommand},
    {"scores", talo::RunScoresCommand},
    {"fit", talo::RunFitCommand},
    {"report", talo::RunReportCommand},
};

int Usage() {
  std::string names;
  for (const Command& c : kCommands) names += (names.empty() ? "" : "|") + std::string(c.name);
  std::fprintf(stderr, "使い方: talo-cli [--home DIR] %s ...\n", names.c_str());
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const char* env = std::getenv("TALO_HOME");
  talo::App app;
  app.ProgramDir = talo::ResolveProgramDir(args, env ? env : "", talo::CurrentExecutablePath());
  if (args.empty()) return Usage();
  for (const Command& c : kCommands)
    if (args[0] == c.name) return c.run(app, {args.begin() + 1, args.end()});
  return Usage();
}
