/*
 * Writes and reads the text grid member. EncodeGridMember escapes each row's cells, joins them
 * with TAB and turns non-ASCII lines into CP932, stopping at the first unwritable cell.
 * GridMemberDecoder takes the bytes in pieces: Feed splits them at CR LF and carries a partial
 * line between calls, Line steps through header, counts, rows, trailer and done, and Row decodes
 * one row into loaded_. Finish hands loaded_ over only when every step completed with nothing
 * after END, so a damaged member leaves the caller's grid as it was.
 */
#include "data/GridMember.h"

#include <charconv>
#include <optional>
#include <vector>

#include "data/DataLimits.h"
#include "platform/Cp932Table.h"
#include "platform/Text.h"

namespace talo {
namespace {

constexpr std::string_view kHeader = "TALO-GRID 1";
constexpr std::string_view kTrailer = "END";

bool IsAscii(std::string_view s) { return IsAsciiBytes(s); }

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

// The whole text must be decimal digits: "", "12x", "-1", "+3" and values too large for int are
// refused.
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
    // ASCII lines need no conversion; other lines are converted to CP932 as a whole.
    if (IsAscii(line)) {
      out += line;
    } else {
      std::string bad;
      auto bytes = EncodeCp932(line, &bad);
      // The failing cell is looked for one by one; bytes are cleared so a caller cannot write a
      // partial member.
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

// CR, LF and TAB never occur inside a CP932 double-byte character, so the
// raw bytes split into lines before decoding.
void GridMemberDecoder::Feed(std::string_view bytes) {
  // After a fault, or for an empty piece, nothing happens; any bytes after END only set extra_.
  if (!error_.empty() || bytes.empty()) return;
  if (step_ == Step::Done) {
    extra_ = true;
    return;
  }
  if (!carry_.empty()) {
    // Complete the line begun in the previous piece.
    std::size_t e;
    // The CR LF split across pieces: "END\r" then "\n" ends the carried line with nothing taken
    // from the new piece.
    if (carry_.back() == '\r' && bytes.front() == '\n') {
      carry_.pop_back();
      e = 0;
      bytes.remove_prefix(1);
    } else {
      e = bytes.find("\r\n");
      if (e == std::string_view::npos) {
        carry_.append(bytes);
        return;
      }
      carry_.append(bytes.substr(0, e));
      bytes.remove_prefix(e + 2);
    }
    std::string line = std::move(carry_);
    carry_.clear();
    error_ = Line(line);
    if (!error_.empty()) return;
  }
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    if (step_ == Step::Done) {
      extra_ = true;
      return;
    }
    const std::size_t e = bytes.find("\r\n", pos);
    // A tail without CR LF waits in carry_; if none follows, Finish reports it, so the last line
    // must end in CR LF.
    if (e == std::string_view::npos) {
      carry_.assign(bytes.substr(pos));
      return;
    }
    error_ = Line(bytes.substr(pos, e - pos));
    if (!error_.empty()) return;
    pos = e + 2;
  }
}

std::string GridMemberDecoder::Line(std::string_view line) {
  switch (step_) {
    case Step::Header:
      if (line != kHeader) return "グリッドデータの見出しがありません";
      step_ = Step::Counts;
      return {};
    case Step::Counts: {
      // Exactly "<rows> <cols>" with one blank: "3  4" fails because " 4" is not a count.
      std::size_t blank = line.find(' ');
      auto rows = blank == std::string_view::npos ? std::nullopt : Count(line.substr(0, blank));
      auto cols = blank == std::string_view::npos ? std::nullopt : Count(line.substr(blank + 1));
      if (!rows || !cols) return "グリッドデータの行数・列数が不正です";
      // A data set holds at most 9999 records of 512 items.
      if (*rows > kMaxRecords + 1) return "グリッドデータの行数が" + std::to_string(kMaxRecords + 1) + "を越えています";
      if (*cols > kItemStorage) return "グリッドデータの列数が" + std::to_string(kItemStorage) + "を越えています";
      // A row needs at least its line end: counts beyond the data are damage.
      if (static_cast<std::uint64_t>(*rows) > totalBytes_ || static_cast<std::uint64_t>(*cols) > totalBytes_)
        return "グリッドデータの行数・列数が内容と合いません";
      rows_ = *rows;
      cols_ = *cols;
      loaded_.SetCols(cols_);
      loaded_.SetRows(rows_);
      // With zero rows the next line must already be END.
      step_ = rows_ > 0 ? Step::Rows : Step::Trailer;
      return {};
    }
    case Step::Rows: {
      std::string e = Row(line);
      if (!e.empty()) return e;
      // row_ counts finished rows and names the row in later messages.
      if (++row_ == rows_) step_ = Step::Trailer;
      return {};
    }
    case Step::Trailer:
      if (line != kTrailer) return "グリッドデータの終わりが不正です";
      step_ = Step::Done;
      return {};
    case Step::Done: extra_ = true; return {};
  }
  return {};
}

// One grid row: decoded as a whole line, then split at TAB and unescaped
// straight into the row buffer of the store.
std::string GridMemberDecoder::Row(std::string_view line) {
  const int row = row_;
  // A fast conversion is tried first; only when it fails does DecodeCp932 run, to give the fault's
  // text.
  if (!IsAscii(line)) {
    decoded_.clear();
    if (!AppendCp932AsUtf8(line, decoded_)) {
      std::string err;
      auto d = DecodeCp932(line, &err);
      if (!d) return "グリッドデータ " + std::to_string(row) + "行目: " + err;
      decoded_ = std::move(*d);
    }
    line = decoded_;
  }
  texts_.clear();
  ends_.clear();
  std::size_t start = 0;
  for (int col = 0; col < cols_; ++col) {
    // The field's end and whether it holds an escape, in one look.
    std::size_t tab = start;
    bool escaped = false;
    while (tab < line.size() && line[tab] != '\t') escaped |= line[tab++] == '\\';
    if (tab == line.size()) tab = std::string_view::npos;
    const bool last = col + 1 == cols_;
    if (last != (tab == std::string_view::npos)) return "グリッドデータ " + std::to_string(row) + "行目の列数が合いません";
    std::string_view field = line.substr(start, last ? std::string_view::npos : tab - start);
    if (!escaped) {
      // texts_ collects all cell texts end to end and ends_ each one's end offset, passed together
      // to SetRowCells.
      texts_.append(field);
    } else {
      std::string cell;
      if (!Unescape(field, cell)) return "グリッドデータ " + std::to_string(row) + "行目に不正な文字があります";
      texts_.append(cell);
    }
    ends_.push_back(static_cast<std::uint32_t>(texts_.size()));
    start = tab + 1;
  }
  // With zero columns the loop never runs, so a row line must then be empty.
  if (cols_ == 0 && !line.empty()) return "グリッドデータ " + std::to_string(row) + "行目の列数が合いません";
  loaded_.SetRowCells(row, texts_, ends_);
  return {};
}

std::string GridMemberDecoder::Finish(CellStore& grid) {
  // A fault met while feeding comes first; otherwise each unfinished step names what is missing.
  if (!error_.empty()) return error_;
  switch (step_) {
    case Step::Header: return "グリッドデータの見出しがありません";
    case Step::Counts: return "グリッドデータの行数・列数がありません";
    case Step::Rows: return "グリッドデータの行が足りません (" + std::to_string(row_) + "行目)";
    case Step::Trailer: return "グリッドデータの終わりが不正です";
    case Step::Done: break;
  }
  // Bytes after END, or an unended last line, refuse the member even though every step finished.
  if (extra_ || !carry_.empty()) return "グリッドデータの終わりが不正です";
  grid = std::move(loaded_);
  return {};
}

// The whole member at once, with its size known for the count check.
std::string DecodeGridMember(std::string_view bytes, CellStore& grid) {
  GridMemberDecoder decoder(bytes.size());
  decoder.Feed(bytes);
  return decoder.Finish(grid);
}

}  // namespace talo
