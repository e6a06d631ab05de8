/*
 * Loads the AC table: LoadAcTable checks that the file exists, reads it as CP932 within a size
 * limit, and hands the text to ParseAcTable. ParseAcTable takes kAcTableSize comma-separated
 * integers from 1 to 4, spread over any number of lines. On any failure AcTableLoaded becomes
 * false, a warning names the path and the damage, and the document's SystemName is cleared, while
 * the table keeps its previous values.
 */
#include "posture/AcTable.h"

#include <filesystem>

#include "platform/Text.h"
#include "platform/TextLimits.h"

namespace talo {
namespace {

// The table holds 252 values: a larger file is no table.
constexpr std::uint64_t kMaxTableFileBytes = 1ull << 20;

// Removes tabs as well as blanks, unlike Trim.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string ParseAcTable(std::string_view text, std::array<int, kAcTableSize>& table) {
  std::array<int, kAcTableSize> values{};
  int count = 0;
  std::vector<std::string> lines = SplitLines(text);
  // Reading stops as soon as kAcTableSize values are in; later fields and lines are ignored
  // unread.
  for (std::size_t n = 0; n < lines.size() && count < kAcTableSize; ++n) {
    std::string_view line = TrimBlanks(lines[n]);
    // A blank line carries no value: line breaks may fall anywhere.
    if (line.empty()) continue;
    std::size_t pos = 0;
    while (count < kAcTableSize) {
      std::size_t comma = line.find(',', pos);
      std::string_view field = TrimBlanks(line.substr(pos, comma == std::string_view::npos ? line.npos : comma - pos));
      // A comma that ends the line ("1,2,3,") leaves no value after it, as
      // in the other tables of the program.
      if (field.empty() && comma == std::string_view::npos && pos > 0) break;
      std::optional<long long> v = ParseInteger(field);
      if (!v || *v < 1 || *v > 4)
        return std::to_string(n + 1) + "行目: " + std::to_string(count + 1) + "番目の値 [" + Excerpt(field) +
               "] が1～4の整数ではありません";
      values[static_cast<std::size_t>(count++)] = static_cast<int>(*v);
      if (comma == std::string_view::npos) break;
      pos = comma + 1;
    }
  }
  if (count < kAcTableSize)
    return "値が" + std::to_string(count) + "個しかありません（" + std::to_string(kAcTableSize) + "個必要です）";
  // Values are collected apart and copied only once all are valid, so a failed parse leaves the
  // previous table untouched.
  table = values;
  return {};
}

void LoadAcTable(App& app, Ui& ui) {
  const std::string path = app.ProgramFile(kAcTableFileName);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    app.Kembo.AcTableLoaded = false;
    ui.Message("AC表ファイルが存在しません", kKemboErrorTitle, Icon::Warning);
    app.Doc.FileProperty.SystemName.clear();
    return;
  }
  TextFile file = ReadCp932File(path, kMaxTableFileBytes);
  // Holds the read error or the parse error; empty only when the table was read in full.
  std::string damage = file.ok ? ParseAcTable(file.text, app.Kembo.AcTable) : file.error;
  if (!damage.empty()) {
    app.Kembo.AcTableLoaded = false;
    ui.Message("AC表ファイルが読み込めません\n" + path + "\n" + damage, kKemboErrorTitle, Icon::Warning);
    app.Doc.FileProperty.SystemName.clear();
    return;
  }
  app.Kembo.AcTableLoaded = true;
}

}  // namespace talo
