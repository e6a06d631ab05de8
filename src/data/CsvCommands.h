#pragma once
// The CSV commands of the file menu: import replaces the open data by a
// comma-separated file (heading row and record-number column included),
// export writes the open data to one without changing anything else.
#include <string>

#include "app/App.h"
#include "app/Ui.h"
#include "platform/Text.h"

namespace talo {

inline constexpr const char* kCsvLoadTitle = "CSV形式ファイルの読込";
inline constexpr const char* kCsvSaveTitle = "CSV形式ファイルへの保存";
inline constexpr const char* kCsvSaveQuestionTitle = "CSVファイル保存";
inline constexpr const char* kCsvFilter = "CSVファイル(*.csv;*.txt)|*.csv;*.txt";
// The second file type of the export dialog: UTF-8 with the byte-order mark.
inline constexpr const char* kCsvUtf8Filter = "CSVファイル UTF-8 (*.csv)|*.csv";

// "CSV形式ファイルの読込": closes the open file, asks for a CSV file and
// opens the data window on it (DataFileKind "csv").
void CsvFileLoad(App& app, Ui& ui);
// "CSV形式ファイルへの保存": writes the open data to a chosen CSV file.
void CsvFileSave(App& app, Ui& ui);

// The open and save dialogs of the CSV commands. An empty CsvFolder takes
// over the data folder.
FileDialog CsvFileDialog(App& app, std::string title);

// The item columns an export writes: in the general system the highest item
// with a name or with a non-blank cell in a record (all items when there is
// none), also when there are no records; in KEMBO and SOLK every item.
int CsvItemCountToWrite(const App& app);

// Writes records 1..NEntRec with the plain item names as heading row to
// `path` (through the "tmp" name, keeping the previous file as `path` &
// ".bak": "a.csv.bak", so that the backup "a.bak" of a data file "a.crd"
// beside it is left alone), then
// gives the grid back its headings, all item columns and column widths
// fitted to their contents. Returns an error text, empty on success.
// CP932 refuses a character it cannot hold, naming the first cell that
// holds one; UTF-8 keeps every character.
std::string ExportCsv(App& app, const std::string& path, CsvEncoding encoding = CsvEncoding::Cp932);

}  // namespace talo
