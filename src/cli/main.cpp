// talo-cli: the data-file tools of the program without a display.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/ProgramHome.h"
#include "cli/ScoresCommand.h"

int main(int argc, char* argv[]) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const char* env = std::getenv("TALO_HOME");
  talo::App app;
  app.ProgramDir = talo::ResolveProgramDir(args, env ? env : "", talo::CurrentExecutablePath());
  if (!args.empty() && args[0] == "scores") return talo::RunScoresCommand(app, {args.begin() + 1, args.end()});
  std::fprintf(stderr, "使い方: talo-cli [--home DIR] check|info|convert|scores ...\n");
  return 2;
}
