// Writes the full-size data set (9999 records x 512 items) as a data file:
//   make_full_dataset PROGRAM_DIR OUTPUT.crd [SEED]
// PROGRAM_DIR receives the work files wk1.tmp and wk2.tmp.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Ui.h"
#include "data/DataFile.h"
#include "support/FullDataSet.h"

namespace {

class ConsoleUi : public talo::Ui {
 public:
  talo::Answer Ask(std::string_view, std::string_view, talo::Buttons, talo::Answer a, talo::Icon) override { return a; }
  void Message(std::string_view text, std::string_view title, talo::Icon) override {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(), static_cast<int>(text.size()),
                 text.data());
  }
  std::optional<std::string> ChooseOpenFile(const talo::FileDialog&) override { return std::nullopt; }
  std::optional<std::string> ChooseSaveFile(const talo::FileDialog&) override { return std::nullopt; }
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "使い方: make_full_dataset PROGRAM_DIR OUTPUT.crd [SEED]\n");
    return 2;
  }
  ConsoleUi ui;
  talo::App app;
  app.ProgramDir = argv[1];
  if (!app.ProgramDir.empty() && app.ProgramDir.back() != '/') app.ProgramDir += '/';
  talo::bench::MakeFullDataSet(app, argc == 4 ? static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 20261213);
  app.DataFilePath = argv[2];
  if (!talo::WriteDataFile(app, ui)) return 1;
  std::printf("%s: %d records x %d items\n", argv[2], app.NEntRec, app.NEntItem);
  return 0;
}
