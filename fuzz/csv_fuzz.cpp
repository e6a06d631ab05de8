// A CSV file read as the import does; what reads must export and read back
// to the same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "data/CsvCommands.h"
#include "data/DataFile.h"

using namespace talo;

namespace {

// A crd read of 無題.crd in the shared folder comes first and the CSV read second; the result is
// LoadOk as the CSV read left it.
bool Import(App& app, fuzz::SilentUi& ui, const std::string& path) {
  app.ProgramDir = fuzz::Folder();
  app.Settings.PropFilePath = fuzz::Folder() + "normal.ifp";
  app.DataFilePath = fuzz::Folder() + "無題.crd";
  app.DataFileKind = "crd";
  ReadDataFileWithReason(app, ui);
  app.DataFileKind = "csv";
  app.CsvFilePath = path;
  ReadDataFileWithReason(app, ui);
  return app.LoadOk;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteFile("fuzz.csv", {reinterpret_cast<const char*>(data), size});
  fuzz::SilentUi ui;
  App app;
  if (!Import(app, ui, fuzz::Folder() + "fuzz.csv")) return 0;
  const int items = ItemCountToWrite(app);
  // A non-empty result of ExportCsv ends the run without any round-trip check.
  if (!ExportCsv(app, fuzz::Folder() + "out.csv").empty()) return 0;
  App back;
  // Reading the export back must succeed with the same record count and the same text in the first
  // items cells of every record, or the process aborts so the fuzzer records a crash.
  if (!Import(back, ui, fuzz::Folder() + "out.csv") || back.Doc.NEntRec != app.Doc.NEntRec) std::abort();
  for (int r = 1; r <= app.Doc.NEntRec; ++r)
    for (int i = 1; i <= items; ++i)
      if (back.Doc.Cells.Text(r, i) != app.Doc.Cells.Text(r, i)) std::abort();
  return 0;
}
