#pragma once
// Comma-separated text (RFC 4180) of the grid: a field holding a comma, a
// double quote, a line break or blanks at either end is written between
// double quotes with its quotes doubled, so every cell text comes back
// unchanged. Records end in CR LF; files are CP932.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CellStore.h"
#include "platform/Text.h"

namespace talo {

// One field as written ("a,b" -> "\"a,b\"").
std::string CsvField(std::string_view text);

// Rows 0..rows-1 and columns 0..cols-1 of the grid as CSV text (UTF-8).
std::string GridToCsv(const CellStore& grid, int rows, int cols);

// Parses CSV text, calling `onRecord` with the fields of each record. A
// final line end does not make an empty record; an empty line in the middle
// or at the end (after the last line end) is a record of one empty field.
// Returns an error text, empty on success (an unclosed quote is an error,
// and so is a record of more than `maxFields` fields).
std::string ParseCsv(std::string_view text, const std::function<void(std::vector<std::string>&)>& onRecord,
                     std::size_t maxFields = static_cast<std::size_t>(-1));

// Loads a CSV file (UTF-8 or CP932, told from its bytes) into the grid: the first record becomes row 0, the
// first field of each record column 0; the column count is that of the
// longest record. An empty last line is no record. More records or columns
// than a data set holds are refused. Returns an error text, empty on success
// (grid untouched). `fromCp932`, when given, tells whether the file was read
// as CP932 (then every character read is one a data file can hold).
std::string LoadCsvIntoGrid(const std::string& path, CellStore& grid, bool* fromCp932 = nullptr);

// Writes the CSV text to `path` in `encoding` through `path` with its last three
// characters replaced by "tmp", keeping the previous file as `path` & ".bak"
// ("a.csv.bak"). Returns an error text, empty on success.
std::string WriteCsvFile(const std::string& path, std::string_view csvText,
                         CsvEncoding encoding = CsvEncoding::Cp932);

}  // namespace talo
