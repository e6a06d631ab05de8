#include "data/GridMember.h"

#include <charconv>
#include <optional>
#include <vector>

#include "data/DataLimits.h"
#include "platform/Text.h"

namespace talo {
namespace {

constexpr std::string_view kHeader = "TALO-GRID 1";
constexpr std::string_view kTrailer = "END";

bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

void AppendEscaped(std::string& out, std::string_view cell) {
  for (char c : cell) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
}

bool Unescape(std::string_view field, std::string& out) {
  out.clear();
  if (field.find('\\') == std::string_view::npos) {
    out.assign(field);
    return true;
  }
  for (std::size_t i = 0; i < field.size(); ++i) {
    char c = field[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i >= field.size()) return false;
    switch (field[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      default: return false;
    }
  }
  return true;
}

std::optional<int> Count(std::string_view s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < 0) return std::nullopt;
  return v;
}

}  // namespace

GridMemberResult EncodeGridMember(const CellStore& grid, int rows, int cols) {
  GridMemberResult r;
  std::string& out = r.bytes;
  out.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols) * 4 + 64);
  out += kHeader;
  out += "\r\n";
  out += std::to_string(rows) + " " + std::to_string(cols) + "\r\n";
  std::string line;
  for (int row = 0; row < rows; ++row) {
    line.clear();
    for (int col = 0; col < cols; ++col) {
      if (col > 0) line += '\t';
      AppendEscaped(line, grid.Text(row, col));
    }
    if (IsAscii(line)) {
      out += line;
    } else {
      std::string bad;
      auto bytes = EncodeCp932(line, &bad);
      if (!bytes) {
        // Name the first cell that cannot be written.
        for (int col = 0; col < cols; ++col) {
          if (!FitsCp932(grid.Text(row, col))) {
            r.badRow = row;
            r.badCol = col;
            break;
          }
        }
        r.badChar = bad;
        r.error = "シフトJIS(CP932)で保存できない文字があります [" + bad + "]";
        r.bytes.clear();
        return r;
      }
      out += *bytes;
    }
    out += "\r\n";
  }
  out += kTrailer;
  out += "\r\n";
  return r;
}

std::string DecodeGridMember(std::string_view bytes, CellStore& grid) {
  // CR, LF and TAB never occur inside a CP932 double-byte character, so the
  // raw bytes can be split before decoding.
  std::size_t pos = 0;
  auto nextLine = [&](std::string_view& line) {
    if (pos >= bytes.size()) return false;
    std::size_t e = bytes.find("\r\n", pos);
    if (e == std::string_view::npos) return false;  // every line ends in CR LF
    line = bytes.substr(pos, e - pos);
    pos = e + 2;
    return true;
  };
  std::string_view line;
  if (!nextLine(line) || line != kHeader) return "グリッドデータの見出しがありません";
  if (!nextLine(line)) return "グリッドデータの行数・列数がありません";
  std::size_t blank = line.find(' ');
  auto rows = blank == std::string_view::npos ? std::nullopt : Count(line.substr(0, blank));
  auto cols = blank == std::string_view::npos ? std::nullopt : Count(line.substr(blank + 1));
  if (!rows || !cols) return "グリッドデータの行数・列数が不正です";
  // A data set holds at most 9999 records of 512 items.
  if (*rows > kMaxRecords + 1) return "グリッドデータの行数が" + std::to_string(kMaxRecords + 1) + "を越えています";
  if (*cols > kItemStorage) return "グリッドデータの列数が" + std::to_string(kItemStorage) + "を越えています";
  // A row needs at least its line end: counts beyond the data are damage.
  if (static_cast<std::size_t>(*rows) > bytes.size() || static_cast<std::size_t>(*cols) > bytes.size())
    return "グリッドデータの行数・列数が内容と合いません";

  // Rows go straight into a fresh store, one reused row buffer, so that a
  // full-size grid never exists twice as separate strings.
  CellStore loaded;
  loaded.SetCols(*cols);
  loaded.SetRows(*rows);
  std::vector<std::string> texts(static_cast<std::size_t>(*cols));
  for (int row = 0; row < *rows; ++row) {
    if (!nextLine(line)) return "グリッドデータの行が足りません (" + std::to_string(row) + "行目)";
    std::string decoded;
    if (!IsAscii(line)) {
      std::string err;
      auto d = DecodeCp932(line, &err);
      if (!d) return "グリッドデータ " + std::to_string(row) + "行目: " + err;
      decoded = std::move(*d);
      line = decoded;
    }
    std::size_t start = 0;
    for (int col = 0; col < *cols; ++col) {
      std::size_t tab = line.find('\t', start);
      bool last = col + 1 == *cols;
      if (last != (tab == std::string_view::npos))
        return "グリッドデータ " + std::to_string(row) + "行目の列数が合いません";
      std::string_view field = line.substr(start, last ? std::string_view::npos : tab - start);
      if (!Unescape(field, texts[static_cast<std::size_t>(col)]))
        return "グリッドデータ " + std::to_string(row) + "行目に不正な文字があります";
      start = tab + 1;
    }
    if (*cols == 0 && !line.empty()) return "グリッドデータ " + std::to_string(row) + "行目の列数が合いません";
    loaded.SetRowTexts(row, texts);
  }
  if (!nextLine(line) || line != kTrailer || pos != bytes.size()) return "グリッドデータの終わりが不正です";

  grid = std::move(loaded);
  return {};
}

}  // namespace talo
