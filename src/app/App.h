#pragma once
// Program-wide state: the settings, file properties, item table, record
// grid, counts and flags that every command shares. One object, passed by
// reference, so that tests can build as many independent instances as
// they need.
#include <array>
#include <string>
#include <vector>

#include "app/MenuState.h"
#include "app/ReportShelf.h"
#include "data/DocChange.h"
#include "data/DocCommand.h"
#include "data/Document.h"
#include "editor/CopyBuffer.h"
#include "editor/GridViewState.h"
#include "fitness/SolkState.h"
#include "platform/ReportView.h"  // reports are written with it
#include "posture/KemboState.h"

namespace talo {

struct AppSettings {
  std::string PropFilePath;
  std::string DataFolder;
  int WinState = 2;  // 0 normal, 1 minimised, 2 maximised
  double WinTop = 0, WinLeft = 0, WinHeight = 0, WinWidth = 0;
};

struct App {
  // The program folder, with a trailing "/" (empty stays empty).
  std::string ProgramDir;

  AppSettings Settings;
  Document Doc;  // the open data file (or the template's empty one)
  // The data window's current cell (the current record and item: Row(),
  // Col()), selection and colours.
  GridViewState View;
  CommandHistory History;  // applied changes of Doc, for undoing
  std::vector<DocListener*> DocListeners;  // views told of every change of Doc

  int NMaxRec = 9999;
  int NMaxItem = 512;
  int NMaxCode = 50;
  int NMinRow = 50;

  bool FileOpened = false;
  bool Modified = false;
  int Cancelled = 0;
  bool LoadOk = false;
  bool ResultWinShown = false;
  bool StatusWinShown = false;
  bool TabletShown = false;

  std::string DataFilePath;
  std::string DataFileKind = "crd";
  std::string CsvFilePath;
  std::string CsvFolder;

  bool ImeOpen = false;
  int UseTimerTime = 1;
  int UseVoiceAlarm = 1;

  // Search and replace.
  bool IgnoreCase = false;
  std::string SearchText;
  std::string ReplaceFrom;  // the last text the replace dialog searched for
  std::string ReplaceTo;    // and its replacement

  CopyBuffer CopyBuf;  // the record copy buffer (internal, not the system clipboard)
  // The text the last copy put on the system clipboard, and whether the
  // clipboard holds text at all (the window layer keeps this up to date).
  std::string CopyText;
  bool ClipboardHasText = false;

  MenuState Menus;
  int AbortRequested = 0;
  std::string StatusLog;  // text of the status window
  ReportShelf Reports;    // documents of the result window, by name

  KemboState Kembo;
  SolkState Solk;

  bool IsKembo() const { return Doc.IsKembo(); }
  bool IsSolk() const { return Doc.IsSolk(); }
  // Program folder & name.
  std::string ProgramFile(const std::string& name) const { return ProgramDir + name; }
};

// The program folder of an executable path: its folder with "/" appended
// unless already there; an empty path stays empty.
std::string ProgramFolderOf(const std::string& executablePath);

}  // namespace talo
