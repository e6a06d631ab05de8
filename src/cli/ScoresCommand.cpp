#include "cli/ScoresCommand.h"

#include <cstdio>
#include <filesystem>

#include "app/Ui.h"
#include "data/DataFile.h"
#include "data/PropertyFile.h"
#include "fitness/EvalFunction.h"
#include "app/ConsoleUi.h"
#include "fitness/ScoresCsv.h"
#include "platform/Text.h"

namespace talo {
namespace {

int Usage() {
  std::fprintf(stderr, "使い方: talo-cli scores ファイル.crd [--cp932]\n");
  return 2;
}

}  // namespace

int RunScoresCommand(App& app, const std::vector<std::string>& args) {
  std::string file;
  bool cp932 = false;
  for (const std::string& a : args) {
    if (a == "--cp932") cp932 = true;
    else if (file.empty() && !a.starts_with("--")) file = a;
    else return Usage();
  }
  if (file.empty()) return Usage();

  ConsoleUi ui;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    std::fprintf(stderr, "ファイルがありません: %s\n", file.c_str());
    return 2;
  }
  app.Settings.PropFilePath = app.ProgramFile("solk.ifp");
  LoadPropertyFile(app, ui);
  if (!app.IsSolk()) {
    std::fprintf(stderr, "SOLKのファイルプロパティファイルが読み込めません: %s\n", app.Settings.PropFilePath.c_str());
    return 2;
  }
  if (!LoadEvalFunction(app, ui).empty()) return 2;

  app.DataFilePath = std::filesystem::absolute(file, ec).string();
  app.DataFileKind = "crd";
  std::string why = ReadDataFileWithReason(app, ui);
  if (!app.LoadOk || !app.IsSolk()) {
    std::fprintf(stderr, "指定されたファイルは読み込めません: %s\n%s\n", file.c_str(), why.c_str());
    return 2;
  }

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
