// Writes the shipped sample data files:
//   make_samples PROGRAM_DIR OUTPUT_DIR
// PROGRAM_DIR holds solk.ifp, kembo.ifp and their tables (build/talo);
// OUTPUT_DIR receives solk_sample.crd and kembo_sample.crd.
#include <cstdio>
#include <string>

#include "app/ConsoleUi.h"
#include "data/DataFile.h"
#include "data/PropertyFile.h"
#include "fitness/EvalFunction.h"
#include "platform/Text.h"
#include "support/SampleData.h"

namespace {

// Adds a trailing slash to the program folder, because file paths are joined onto it, and then
// loads the named template. An empty system name afterwards counts as failure.
bool Load(talo::App& app, talo::Ui& ui, const std::string& programDir, const char* ifp) {
  app.ProgramDir = programDir;
  if (!app.ProgramDir.empty() && app.ProgramDir.back() != '/') app.ProgramDir += '/';
  app.Settings.PropFilePath = app.ProgramFile(ifp);
  talo::LoadPropertyFile(app, ui);
  return !app.Doc.FileProperty.SystemName.empty();
}

bool Write(talo::App& app, talo::Ui& ui, const std::string& path) {
  app.DataFilePath = path;
  app.FileOpened = true;
  if (!talo::WriteDataFile(app, ui)) return false;
  std::printf("%s: %d records\n", path.c_str(), app.Doc.NEntRec);
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "使い方: make_samples PROGRAM_DIR OUTPUT_DIR\n");
    return 2;
  }
  // Output paths are outDir plus a file name, so a trailing slash on OUTPUT_DIR only doubles the
  // separator.
  const std::string programDir = argv[1], outDir = std::string(argv[2]) + "/";
  talo::ConsoleUi ui;

  talo::App solk;
  if (!Load(solk, ui, programDir, "solk.ifp")) return 1;
  // Any non-empty result from LoadEvalFunction is treated as an error and ends the run with 1.
  if (!talo::LoadEvalFunction(solk, ui).empty()) return 1;
  // The solk comment goes in FileComment[1]; the kembo comment below goes in index 2.
  solk.Doc.FileProperty.FileComment[1] = "サンプルデータ：架空の200人の体力測定と生活習慣調査";
  talo::sample::FillSolkPersons(solk, 200, 20260613);
  if (!Write(solk, ui, outDir + "solk_sample.crd")) return 1;

  talo::App kembo;
  if (!Load(kembo, ui, programDir, "kembo.ifp")) return 1;
  talo::sample::FillKemboObservations(kembo, 60, 20260614);
  kembo.Doc.FileProperty.FileComment[2] = "サンプルデータ：組立職場の1時間の観察";
  // Any load or write failure returns 1 at once, and solk is written before kembo is loaded.
  if (!Write(kembo, ui, outDir + "kembo_sample.crd")) return 1;
  return 0;
}
