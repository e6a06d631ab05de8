#pragma once
// The CSV commands of the file menu: import replaces the open data by a
// comma-separated file (heading row and record-number column included),
// export writes the open data to one without changing anything else.
#include <string>

#include "app/App.h"
#include "app/Ui.h"

namespace talo {

inline constexpr const char* kCsvLoadTitle = "CSV形式ファイルの読込";
inline constexpr const char* kCsvSaveTitle = "CSV形式ファイルへの保存";
inline constexpr const char* kCsvSaveQuestionTitle = "CSVファイル保存";
inline constexpr const char* kCsvFilter = "CSVファイル(*.csv;*.txt)|*.csv;*.txt";

// "CSV形式ファイルの読込": closes the open file, asks for a CSV file and
// opens the data window on it (DataFileKind "csv").
void CsvFileLoad(App& app, Ui& ui);
// "CSV形式ファイルへの保存": writes the open data to a chosen CSV file.
void CsvFileSave(App& app, Ui& ui);

// The open and save dialogs of the CSV commands. An empty CsvFolder takes
// over the data folder.
FileDialog CsvFileDialog(App& app, std::string title);

// Writes records 1..NEntRec with the plain item names as heading row to
// `path` (through the "tmp" name, keeping the previous file as ".bak"), then
// gives the grid back its headings, all item columns and column widths
// fitted to their contents. Returns an error text, empty on success.
std::string ExportCsv(App& app, const std::string& path);

}  // namespace talo
