#include "cli/ScoresCommand.h"

#include <cstdio>
#include <filesystem>

#include "app/Ui.h"
#include "data/DataFile.h"
#include "data/PropertyFile.h"
#include "fitness/EvalFunction.h"
#include "app/ConsoleUi.h"
#include "cli/DataCommands.h"
#include "fitness/ScoresCsv.h"
#include "platform/Text.h"

namespace talo {
namespace {

int Usage() {
  std::fprintf(stderr, "使い方: talo-cli scores ファイル(.crd/.csv/.txt) [--ifp テンプレート.ifp] [--cp932]\n");
  return 2;
}

}  // namespace

int RunScoresCommand(App& app, const std::vector<std::string>& args) {
  std::string file, ifp;
  bool cp932 = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--cp932") cp932 = true;
    else if (a == "--ifp" && i + 1 < args.size()) ifp = args[++i];
    else if (file.empty() && !a.starts_with("--")) file = a;
    else return Usage();
  }
  if (file.empty()) return Usage();

  // A data file or a CSV file, read with the SOLK template unless another is named.
  ConsoleUi ui;
  if (ifp.empty()) ifp = app.ProgramFile("solk.ifp");
  if (std::string e = LoadForCli(app, ui, ifp, file); !e.empty()) {
    std::fprintf(stderr, "%s\n", e.c_str());
    return 2;
  }
  if (!app.IsSolk()) {
    std::fprintf(stderr, "SOLKのファイルとして読み込めません: %s (テンプレート %s)\n", file.c_str(), ifp.c_str());
    return 2;
  }
  if (!LoadEvalFunction(app, ui).empty()) return 2;

  std::string out = ScoresCsvHeader() + "\n";
  for (int r = 1; r <= app.Doc.NEntRec; ++r) out += ScoresCsvLine(r, ScoreRecord(app, r)) + "\n";
  if (cp932) {
    // The header and the numbers are ASCII; CR LF as in every file of the program.
    std::string crlf;
    for (char c : out) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    out = std::move(crlf);
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::ferror(stdout) ? 1 : 0;
}

}  // namespace talo
