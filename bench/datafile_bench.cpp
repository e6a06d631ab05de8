// The full-size data set (9999 records x 512 items): the data check over all
// cells, writing and reading the data file, and the resident memory after
// loading. The data file is made once by a child process, so this process
// holds only what loading it builds.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "BenchSupport.h"
#include "app/ConsoleUi.h"
#include "data/DataFile.h"
#include "editor/DataCheck.h"
#include "support/FullDataSet.h"

namespace {

// A program folder with the empty template and full.crd.
const std::string& Folder() {
  static const std::string folder = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "talo-bench-XXXXXX").string();
    if (!::mkdtemp(templ.data())) std::abort();
    std::string dir = templ + "/";
    std::ofstream(dir + "normal.ifp") << talo::bench::kEmptyTemplate;
    pid_t pid = ::fork();
    if (pid == 0) {
      talo::ConsoleUi ui;
      talo::App app;
      app.ProgramDir = dir;
      talo::bench::MakeFullDataSet(app, 20261213);
      app.DataFilePath = dir + "full.crd";
      ::_exit(talo::WriteDataFile(app, ui) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
    return dir;
  }();
  return folder;
}

void Load(talo::App& app, talo::Ui& ui, const std::string& name) {
  app.ProgramDir = Folder();
  app.Settings.PropFilePath = Folder() + "normal.ifp";
  app.DataFilePath = Folder() + name;
  talo::ReadDataFile(app, ui);
  if (!app.LoadOk) std::abort();
  app.FileOpened = true;
}

// Runs first: the resident size right after the first load is that of the
// loaded data set and the program's libraries.
void BM_ReadDataFile(benchmark::State& state) {
  talo::ConsoleUi ui;
  double residentMb = 0;
  for (auto _ : state) {
    talo::App app;
    Load(app, ui, "full.crd");
    if (residentMb == 0) residentMb = static_cast<double>(talo::bench::ResidentBytes()) / (1024.0 * 1024.0);
    benchmark::DoNotOptimize(app.Doc.NEntRec);
  }
  state.counters["resident_MB_after_load"] = residentMb;
  state.counters["file_MB"] =
      static_cast<double>(std::filesystem::file_size(Folder() + "full.crd")) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ReadDataFile)->Unit(benchmark::kMillisecond)->Iterations(3);

talo::App& Loaded() {
  static talo::ConsoleUi ui;
  static talo::App app = [] {
    talo::App a;
    Load(a, ui, "full.crd");
    return a;
  }();
  return app;
}

void BM_CheckAllData(benchmark::State& state) {
  talo::App& app = Loaded();
  talo::ConsoleUi ui;
  for (auto _ : state) {
    talo::CheckAllData(app, ui);
    benchmark::DoNotOptimize(app.StatusLog.size());
  }
  state.counters["cells"] = static_cast<double>(app.Doc.NEntRec) * app.Doc.NEntItem;
  state.counters["log_lines"] = static_cast<double>(std::count(app.StatusLog.begin(), app.StatusLog.end(), '\n'));
}
BENCHMARK(BM_CheckAllData)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteDataFile(benchmark::State& state) {
  talo::App& app = Loaded();
  talo::ConsoleUi ui;
  app.DataFilePath = Folder() + "written.crd";
  for (auto _ : state) {
    if (!talo::WriteDataFile(app, ui)) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_WriteDataFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
