// The data check as the user sees it: the menu command on the full-size
// data set (9999 records x 512 items, about 40 000 faulty values) with the
// status window showing the list and the progress display updated per
// record, offscreen.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/ui/OutputCommands.h"
#include "app/ui/mdiMain.h"
#include "editor/ui/DataCheckHost.h"
#include "support/FullDataSet.h"

namespace {

QApplication& Qt() {
  static int argc = 1;
  static char name[] = "data_check_window_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QApplication(argc, argv);
  }();
  return *app;
}

void BM_DataCheckCommand(benchmark::State& state) {
  Qt();
  std::string dir = (std::filesystem::temp_directory_path() / "talo-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) std::abort();
  dir += "/";
  std::ofstream(dir + "normal.ifp") << talo::bench::kEmptyTemplate;
  talo::App app;
  app.ProgramDir = dir;
  mdiMain w(app);
  talo::AttachOutputCommands(w);
  talo::AttachDataCheck(w);
  if (!w.StartUp()) std::abort();
  w.resize(1000, 700);
  w.show();
  talo::bench::MakeFullDataSet(app, 20261213);
  app.FileOpened = true;
  for (auto _ : state) {
    w.RunCommand(talo::MenuId::DataCheck);
    QApplication::processEvents();
  }
  state.counters["log_MB"] = static_cast<double>(app.StatusLog.size()) / (1024.0 * 1024.0);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DataCheckCommand)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
