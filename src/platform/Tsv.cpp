#include "platform/Tsv.h"

namespace talo {

namespace {

bool NeedsQuotes(std::string_view cell) { return cell.find_first_of("\t\"\r\n") != std::string_view::npos; }

}  // namespace

std::string EncodeTsv(const TextBlock& rows) {
  std::string out;
  std::size_t size = 0;
  for (const auto& row : rows)
    for (const auto& cell : row) size += cell.size() + 1;
  out.reserve(size + rows.size() * 2);
  for (const auto& row : rows) {
    for (std::size_t j = 0; j < row.size(); ++j) {
      if (j > 0) out += '\t';
      const std::string& cell = row[j];
      if (!NeedsQuotes(cell)) {
        out += cell;
        continue;
      }
      out += '"';
      for (char ch : cell) {
        if (ch == '"') out += '"';
        out += ch;
      }
      out += '"';
    }
    out += "\r\n";
  }
  return out;
}

TextBlock DecodeTsv(std::string_view text) {
  TextBlock rows;
  std::vector<std::string> row;
  std::string cell;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto endRow = [&] {
    row.push_back(std::move(cell));
    cell.clear();
    rows.push_back(std::move(row));
    row.clear();
  };
  while (i < n) {
    // One cell from its first character. A quoted cell must close right
    // before a tab, a line break or the end; otherwise its quote is text.
    if (text[i] == '"') {
      const std::size_t start = i;
      bool closed = false;
      ++i;
      while (i < n) {
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            cell += '"';
            i += 2;
            continue;
          }
          ++i;
          closed = i >= n || text[i] == '\t' || text[i] == '\r' || text[i] == '\n';
          break;
        }
        cell += text[i++];
      }
      if (!closed) {
        i = start;
        cell.clear();
      }
    }
    while (i < n && text[i] != '\t' && text[i] != '\r' && text[i] != '\n') cell += text[i++];
    if (i >= n) {
      endRow();
      break;
    }
    if (text[i] == '\t') {
      row.push_back(std::move(cell));
      cell.clear();
      ++i;
      if (i >= n) endRow();  // a tab at the very end leaves an empty last cell
      continue;
    }
    // A line break: CR LF, LF or CR.
    i += text[i] == '\r' && i + 1 < n && text[i + 1] == '\n' ? 2 : 1;
    endRow();
  }
  return rows;
}

}  // namespace talo
