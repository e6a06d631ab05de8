#pragma once
// Reading a data file as the program opens it: the template of the system
// named in the file's text member, then the file. A file that reads and
// saves must read back to the same records.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "data/DataFile.h"
#include "platform/Archive.h"
#include "platform/Text.h"

namespace talo::fuzz {

inline std::string TemplateFor(const std::string& crd) {
  std::string error, head;
  auto archive = ArchiveReader::Open(crd, error);
  if (archive) archive->ReadPrefix("wk1.tmp", head, 256);
  std::string system = head.find("\r\nKEMBO") != std::string::npos ? "kembo.ifp"
                       : head.find("\r\nSOLK") != std::string::npos ? "solk.ifp"
                                                                     : "normal.ifp";
  return Folder() + system;
}

inline void ReadSaveReadBack(const std::string& name) {
  SilentUi ui;
  App app;
  app.ProgramDir = Folder();
  app.DataFilePath = Folder() + name;
  app.Settings.PropFilePath = TemplateFor(app.DataFilePath);
  ReadDataFileWithReason(app, ui);
  if (!app.LoadOk) return;
  app.DataFilePath = Folder() + "saved.crd";
  if (!WriteDataFile(app, ui)) return;
  App back;
  back.ProgramDir = Folder();
  back.DataFilePath = app.DataFilePath;
  back.Settings.PropFilePath = app.Settings.PropFilePath;
  ReadDataFileWithReason(back, ui);
  if (!back.LoadOk || back.Doc.NEntRec != app.Doc.NEntRec) std::abort();
  const int items = ItemCountToWrite(app);
  for (int r = 0; r <= app.Doc.NEntRec; ++r)
    for (int i = 1; i <= items; ++i)
      if (back.Doc.Cells.Text(r, i) != app.Doc.Cells.Text(r, i)) std::abort();
}

// Writes a container of the two members and reads it.
inline void ReadMembers(std::string_view text, std::string_view grid) {
  std::string archive;
  if (!BuildArchive({{"wk1.tmp", text}, {"wk2.tmp", grid}}, archive).empty()) std::abort();
  WriteFile("members.crd", archive);
  ReadSaveReadBack("members.crd");
}

}  // namespace talo::fuzz
