// Writes the full-size data set (9999 records x 512 items) as a data file:
//   make_full_dataset PROGRAM_DIR OUTPUT.crd [SEED]
// PROGRAM_DIR is the program folder the data set belongs to.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ConsoleUi.h"
#include "data/DataFile.h"
#include "support/FullDataSet.h"

namespace {

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "使い方: make_full_dataset PROGRAM_DIR OUTPUT.crd [SEED]\n");
    return 2;
  }
  talo::ConsoleUi ui;
  talo::App app;
  app.ProgramDir = argv[1];
  if (!app.ProgramDir.empty() && app.ProgramDir.back() != '/') app.ProgramDir += '/';
  talo::bench::MakeFullDataSet(app, argc == 4 ? static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 20261213);
  app.DataFilePath = argv[2];
  if (!talo::WriteDataFile(app, ui)) return 1;
  std::printf("%s: %d records x %d items\n", argv[2], app.Doc.NEntRec, app.Doc.NEntItem);
  return 0;
}
