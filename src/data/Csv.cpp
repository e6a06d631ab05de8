#include "data/Csv.h"

#include <algorithm>
#include <cstdint>

#include "data/DataLimits.h"
#include "platform/SafeFile.h"
#include "platform/Text.h"
#include "platform/TextLimits.h"

namespace talo {
namespace {

// The largest CSV file read: far more than 9999 records of 512 items need.
constexpr std::uint64_t kMaxCsvFileBytes = 160ull << 20;

}  // namespace

std::string CsvField(std::string_view text) {
  bool quote = !text.empty() && (text.front() == ' ' || text.back() == ' ' || text.front() == '\t' ||
                                 text.back() == '\t');
  if (!quote) quote = text.find_first_of(",\"\r\n") != std::string_view::npos;
  if (!quote) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string GridToCsv(const CellStore& grid, int rows, int cols) {
  std::string out;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (c > 0) out += ',';
      out += CsvField(grid.Text(r, c));
    }
    out += "\r\n";
  }
  return out;
}

std::string ParseCsv(std::string_view text, const std::function<void(std::vector<std::string>&)>& onRecord,
                     std::size_t maxFields) {
  std::vector<std::string> fields;
  std::string field;
  std::size_t i = 0;
  int line = 1;
  while (i < text.size()) {
    fields.clear();
    // One record.
    while (true) {
      field.clear();
      if (i < text.size() && text[i] == '"') {
        int startLine = line;
        ++i;
        while (true) {
          if (i >= text.size()) return std::to_string(startLine) + "行目: 引用符が閉じていません";
          char c = text[i++];
          if (c == '"') {
            if (i < text.size() && text[i] == '"') {
              field += '"';
              ++i;
            } else {
              break;
            }
          } else {
            if (c == '\n') ++line;
            field += c;
          }
        }
        // Text after the closing quote up to the separator is kept as it is.
        while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') field += text[i++];
      } else {
        while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') field += text[i++];
      }
      fields.push_back(field);
      if (fields.size() > maxFields)
        return std::to_string(line) + "行目: 列数が" + std::to_string(maxFields) + "を越えています";
      if (i < text.size() && text[i] == ',') {
        ++i;
        continue;
      }
      break;
    }
    if (i < text.size()) {  // a line end
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++i;
      ++line;
    }
    onRecord(fields);
  }
  return {};
}

std::string LoadCsvIntoGrid(const std::string& path, CellStore& grid) {
  TextFile f = ReadCsvTextFile(path, kMaxCsvFileBytes);
  if (!f.ok) return f.error;
  // A UTF-8 file may write characters under another code point than CP932
  // holds them (〜 for ～ ...): they come in as CP932 holds them. None of
  // them is a comma, quote or line end, so the text is folded as a whole.
  if (HasCp932Variant(f.text)) f.text = FoldCp932Variants(f.text);
  // Two passes keep only one copy of the cells: count, then fill. A grid
  // larger than a data set can hold is refused while counting.
  int rows = 0, cols = 0;
  bool lastLineEmpty = false;
  std::string error = ParseCsv(
      f.text,
      [&](std::vector<std::string>& fields) {
        ++rows;
        cols = std::max(cols, static_cast<int>(fields.size()));
        lastLineEmpty = fields.size() == 1 && fields[0].empty();
      },
      kItemStorage);
  if (!error.empty()) return path + ": " + error;
  // An empty last line is no record; every other line is one.
  if (lastLineEmpty) --rows;
  if (rows > kMaxRecords + 1)
    return path + ": レコード数が" + std::to_string(kMaxRecords) + "を越えています";
  CellStore loaded;
  loaded.SetCols(cols);
  loaded.SetRows(rows);
  int row = 0;
  ParseCsv(
      f.text,
      [&](std::vector<std::string>& fields) {
        if (row < rows) loaded.SetRowTexts(row, fields);
        ++row;
      },
      kItemStorage);
  grid = std::move(loaded);
  return {};
}

std::string WriteCsvFile(const std::string& path, std::string_view csvText, CsvEncoding encoding) {
  std::string bad;
  auto bytes = EncodeCsvText(csvText, encoding, &bad);
  if (!bytes) return "シフトJIS(CP932)で保存できない文字があります [" + bad + "]";
  if (IsReadOnlyFile(path)) return "読み取り専用のファイルです: " + path;
  // The backup is named after the whole name ("a.csv.bak"): "a.bak" is the
  // backup of the data file "a.crd" that often stands beside it.
  return ReplaceFileContents(path, *bytes, ReplaceLastThree(path, "tmp"), path + ".bak");
}

}  // namespace talo
