// Kills saves at random moments: a full-size data file (9999 records x 512
// items) and its CSV export are saved over existing ones by a child process
// that is killed (SIGKILL) after a random time. After every kill the data
// file and the CSV file under their names open whole and hold one version
// that was saved, so do their backups, and the next complete save leaves no
// temporary file behind.
//   kill_during_save [KILLS] [SEED]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/ConsoleUi.h"
#include "data/Csv.h"
#include "data/CsvCommands.h"
#include "data/DataFile.h"
#include "platform/Text.h"
#include "platform/TextLimits.h"

namespace {

using namespace talo;

constexpr int kRecords = 9999, kItems = 512;
constexpr const char* kTemplate = "TALO\r\nNORMAL\r\n\r\n\r\n\r\n\r\n\r\n 0 \r\n";

std::string Cell(int version, int r, int i) { return std::to_string((r * 31 + i * 7 + version * 13) % 1000); }

// The data set of one version; its number stands in cell (1, 1).
void Fill(App& app, int version) {
  app.Doc.NEntRec = kRecords;
  app.Doc.NEntItem = kItems;
  for (int r = 1; r <= kRecords; ++r) {
    app.Doc.Cells.SetText(r, 0, std::to_string(r));
    for (int i = 1; i <= kItems; ++i) app.Doc.Cells.SetText(r, i, Cell(version, r, i));
  }
  app.Doc.Cells.SetText(1, 1, "v" + std::to_string(version));
  for (int i = 1; i <= kItems; ++i) app.Doc.Cells.SetText(0, i, "");
}

// The CSV text the export of the filled grid writes (all item names blank).
std::size_t ExportHash(const App& app) {
  return std::hash<std::string>{}(GridToCsv(app.Doc.Cells, kRecords + 1, kItems + 1));
}

bool Fail(const std::string& what) {
  std::fprintf(stderr, "kill_during_save: %s\n", what.c_str());
  return false;
}

// The data file at `path` reads whole and holds a version up to `newest`.
bool DataFileWhole(const std::string& folder, const std::string& path, int newest) {
  ConsoleUi ui;
  App app;
  app.ProgramDir = folder;
  app.Settings.PropFilePath = folder + "normal.ifp";
  app.DataFilePath = path;
  std::string why = ReadDataFileWithReason(app, ui);
  if (!app.LoadOk) return Fail(path + " does not read: " + why);
  if (app.Doc.NEntRec != kRecords) return Fail(path + ": " + std::to_string(app.Doc.NEntRec) + " records");
  std::string mark(app.Doc.Cells.Text(1, 1));
  int version = mark.size() > 1 && mark[0] == 'v' ? std::atoi(mark.c_str() + 1) : -1;
  if (version < 0 || version > newest) return Fail(path + ": unknown version " + mark);
  for (int r = 1; r <= kRecords; ++r)
    for (int i = 1; i <= kItems; ++i)
      if ((r > 1 || i > 1) && app.Doc.Cells.Text(r, i) != Cell(version, r, i))
        return Fail(path + ": cell " + std::to_string(r) + "/" + std::to_string(i) + " differs from version " + mark);
  return true;
}

// The CSV file at `path` is exactly one of the exports written.
bool CsvWhole(const std::string& path, const std::vector<std::size_t>& exports) {
  TextFile f = ReadCp932File(path, 1ull << 30);
  if (!f.ok) return Fail(path + " does not read: " + f.error);
  if (std::find(exports.begin(), exports.end(), std::hash<std::string>{}(f.text)) != exports.end()) return true;
  return Fail(path + " is no whole export");
}

}  // namespace

int main(int argc, char* argv[]) {
  const int kills = argc > 1 ? std::atoi(argv[1]) : 10;
  std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : std::random_device{}());
  namespace fs = std::filesystem;
  std::string folder = (fs::temp_directory_path() / "talo-killsave-XXXXXX").string();
  if (!::mkdtemp(folder.data())) return 2;
  folder += "/";
  { std::FILE* f = std::fopen((folder + "normal.ifp").c_str(), "wb"); std::fputs(kTemplate, f); std::fclose(f); }
  const std::string crd = folder + "data.crd", csv = folder + "export.csv";

  ConsoleUi ui;
  App app;
  app.ProgramDir = folder;
  app.DataFilePath = folder + "無題.crd";
  ReadDataFile(app, ui);
  if (!app.LoadOk) return 2;
  app.Doc.Cells.SetRows(kRecords + 2);
  std::vector<std::size_t> exports;
  auto save = [&](int version) {
    Fill(app, version);
    exports.push_back(ExportHash(app));
    app.DataFilePath = crd;
    if (!WriteDataFile(app, ui)) return false;
    return ExportCsv(app, csv).empty();
  };
  // Versions 0 and 1 in place (1 in the files, 0 in the backups), timing
  // the second save.
  if (!save(0)) return 2;
  auto start = std::chrono::steady_clock::now();
  if (!save(1)) return 2;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("one save and export: %.2f s\n", seconds);

  int whole = 0;
  for (int k = 0; k < kills; ++k) {
    const int version = 2 + k;
    Fill(app, version);
    exports.push_back(ExportHash(app));
    pid_t pid = ::fork();
    if (pid == 0) {
      app.DataFilePath = crd;
      bool ok = WriteDataFile(app, ui) && ExportCsv(app, csv).empty();
      ::_exit(ok ? 0 : 1);
    }
    std::uniform_real_distribution<double> moment(0, seconds * 1.2);
    std::this_thread::sleep_for(std::chrono::duration<double>(moment(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    bool ok = DataFileWhole(folder, crd, version) && DataFileWhole(folder, folder + "data.bak", version) &&
              CsvWhole(csv, exports) && CsvWhole(folder + "export.csv.bak", exports);
    if (ok) ++whole;
    std::printf("kill %d after %s: %s\n", k + 1, WIFSIGNALED(status) ? "part of the save" : "the whole save",
                ok ? "whole" : "DAMAGED");
  }
  // The next complete save removes what the killed ones left.
  bool clean = save(kills + 2);
  for (const auto& e : fs::directory_iterator(folder)) {
    std::string name = e.path().filename().string();
    if (name != "normal.ifp" && name != "data.crd" && name != "data.bak" && name != "export.csv" &&
        name != "export.csv.bak") {
      std::fprintf(stderr, "kill_during_save: left behind: %s\n", name.c_str());
      clean = false;
    }
  }
  std::printf("%d of %d kills left whole files; %s\n", whole, kills, clean ? "no temporary file left" : "files left");
  fs::remove_all(folder);
  return whole == kills && clean ? 0 : 1;
}
