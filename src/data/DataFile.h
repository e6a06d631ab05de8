#pragma once
// The data file (.crd): a container with the text member "wk1.tmp" (file
// properties and item table) and the grid member "wk2.tmp" (all cells).
#include <string>

#include "app/App.h"
#include "app/Ui.h"

namespace talo {

inline constexpr const char* kDataFileLoadError = "指定されたファイルは読み込めません";
inline constexpr const char* kDataFileLoadErrorTitle = "ファイル読込エラー";
inline constexpr const char* kDataFileSaveErrorTitle = "ファイル保存エラー";
// Why a load failed when the template itself could not be read again.
inline constexpr const char* kTemplateUnreadable = "ファイルプロパティファイルを読み込めません";

// Writes the data set to app.DataFilePath, keeping the previous version as
// ".bak". Returns false (after telling the user) when the write failed; the
// old file is then untouched.
bool WriteDataFile(App& app, Ui& ui);

// Reads app.DataFilePath (or the CSV file when DataFileKind is "csv") into
// the item table and grid; sets LoadOk and, on some failures, Cancelled.
// The caller (the data grid window) reports a failure.
void ReadDataFile(App& app, Ui& ui);
// The same, returning why the file could not be read (empty on success).
std::string ReadDataFileWithReason(App& app, Ui& ui);

// The number of items a data file holds: for the general system with
// records, the highest item with a name or a non-blank cell; otherwise
// NEntItem.
int ItemCountToWrite(const App& app);

// The system a data file was written by ("TALO", "KEMBO", "SOLK", ...), read
// from the first lines of its text member; empty when it cannot be told.
std::string SystemOfDataFile(const std::string& path);

// "第12レコード / 3)身長": where a cell is, as the data check names it.
std::string CellPlace(const App& app, int record, int item);

}  // namespace talo
