/*
 * Implements talo-cli fit: it parses the arguments, loads the file with solk.ifp unless --ifp
 * names another template, and requires a SOLK file whose comment list was loaded. It then runs
 * MakeEvalFunction toward the program's own target, or toward --out when given.
 */
#include "cli/FitCommand.h"

#include <cstdio>
#include <filesystem>

#include "app/ConsoleUi.h"
#include "cli/DataCommands.h"
#include "fitness/MakeEvalFunction.h"

namespace talo {
namespace {

int Fail(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  return 2;
}

int Usage() { return Fail("使い方: talo-cli fit ファイル(.crd/.csv/.txt) [--ifp テンプレート.ifp] [--out 出力.csv]"); }

}  // namespace

int RunFitCommand(App& app, const std::vector<std::string>& args) {
  std::string file, ifp, out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A second positional argument, an unknown option, or --ifp/--out as the last argument all end
    // in the usage text.
    if ((a == "--ifp" || a == "--out") && i + 1 < args.size()) (a == "--ifp" ? ifp : out) = args[++i];
    else if (a.starts_with("--ifp=")) ifp = a.substr(6);
    else if (a.starts_with("--out=")) out = a.substr(6);
    else if (!a.starts_with("--") && file.empty()) file = a;
    else return Usage();
  }
  if (file.empty()) return Usage();

  ConsoleUi ui;
  if (ifp.empty()) ifp = app.ProgramFile("solk.ifp");
  if (std::string e = LoadForCli(app, ui, ifp, file); !e.empty()) return Fail(e);
  if (!app.IsSolk() || !app.Solk.CommentListLoaded)
    return Fail("SOLKのファイルとして読み込めません: " + file + " (テンプレート " + ifp + ")");

  EvalFunctionTarget target = ProgramEvalFunctionTarget(app);
  if (!out.empty()) {
    std::error_code ec;
    auto path = std::filesystem::absolute(out, ec);
    // A path that can't be made absolute is used as typed.
    target = EvalFunctionTargetAt(ec ? out : path.lexically_normal().string());
  }
  EvalFitResult result = MakeEvalFunction(app, ui, target);
  // The log is printed whatever the outcome; only a written function gives exit code 0.
  std::fwrite(app.StatusLog.data(), 1, app.StatusLog.size(), stdout);
  std::fflush(stdout);
  return result == EvalFitResult::Written ? 0 : 1;
}

}  // namespace talo
