#include "data/Csv.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stop_token>
#include <thread>

#include "data/DataLimits.h"
#include "platform/Cp932Table.h"
#include "platform/SafeFile.h"
#include "platform/SecondCore.h"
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

namespace {

// One pass over the bytes of a CSV file, by the rules of ParseCsv: each
// record's fields are decoded straight into one row buffer with the end
// offset of each field, and the row goes into the store as it is. CR, LF,
// comma and double quote never occur inside a CP932 character of two bytes,
// so the raw bytes split as the decoded text would.
class CsvRowReader {
 public:
  CsvRowReader(std::string_view bytes, bool cp932)
      : begin_(bytes.data()), p_(bytes.data()), end_(bytes.data() + bytes.size()), cp932_(cp932) {}

  bool AtEnd() const { return p_ >= end_; }
  // Bytes read so far.
  std::size_t Offset() const { return static_cast<std::size_t>(p_ - begin_); }
  int Line() const { return line_; }
  bool DecodeFailed() const { return decodeFailed_; }
  const std::string& Texts() const { return texts_; }
  const std::vector<std::uint32_t>& Ends() const { return ends_; }

  // Reads the next record; an error text when it is not CSV.
  std::string Next(std::size_t maxFields) {
    texts_.clear();
    ends_.clear();
    variant_ = false;
    while (true) {
      if (p_ < end_ && *p_ == '"') {
        const int startLine = line_;
        ++p_;
        while (true) {
          const char* q = static_cast<const char*>(std::memchr(p_, '"', static_cast<std::size_t>(end_ - p_)));
          if (!q) return std::to_string(startLine) + "行目: 引用符が閉じていません";
          for (const char* c = p_; c < q; ++c) line_ += *c == '\n';
          Append(p_, q);
          p_ = q + 1;
          if (p_ < end_ && *p_ == '"') {
            texts_ += '"';
            ++p_;
          } else {
            break;
          }
        }
      }
      // Unquoted text, or text after the closing quote, up to the separator.
      AppendUnquoted();
      ends_.push_back(static_cast<std::uint32_t>(texts_.size()));
      if (ends_.size() > maxFields)
        return std::to_string(line_) + "行目: 列数が" + std::to_string(maxFields) + "を越えています";
      if (p_ < end_ && *p_ == ',') {
        ++p_;
        continue;
      }
      break;
    }
    if (p_ < end_) {  // a line end
      if (*p_ == '\r' && p_ + 1 < end_ && p_[1] == '\n') ++p_;
      ++p_;
      ++line_;
    }
    return {};
  }

  // Folds the characters of the record that CP932 holds under another code
  // point (see FoldCp932Variants); none of them is a comma, quote or line
  // end, so folding field by field equals folding the whole text.
  void FoldVariants() {
    // Text decoded from CP932 holds one only when the table gave one.
    if (cp932_ ? !variant_ : IsAsciiBytes(texts_) || !HasCp932Variant(texts_)) return;
    std::string folded;
    std::vector<std::uint32_t> ends;
    std::uint32_t begin = 0;
    for (std::uint32_t end : ends_) {
      folded += FoldCp932Variants(std::string_view(texts_).substr(begin, end - begin));
      ends.push_back(static_cast<std::uint32_t>(folded.size()));
      begin = end;
    }
    texts_ = std::move(folded);
    ends_ = std::move(ends);
  }

 private:
  void Append(const char* b, const char* e) {
    if (b == e) return;
    if (!cp932_) {
      texts_.append(b, static_cast<std::size_t>(e - b));
    } else if (!AppendCp932AsUtf8(std::string_view(b, static_cast<std::size_t>(e - b)), texts_, &variant_)) {
      decodeFailed_ = true;
    }
  }

  // Text up to the next comma, quote, line end or the end; CP932 is
  // decoded in the same pass. A double quote inside unquoted text is kept
  // as it is.
  void AppendUnquoted() {
    if (cp932_) {
      while (true) {
        const std::size_t n =
            AppendCp932FieldAsUtf8(std::string_view(p_, static_cast<std::size_t>(end_ - p_)), texts_, variant_);
        if (n == std::string_view::npos) break;
        p_ += n;
        if (p_ < end_ && *p_ == '"') {
          texts_ += '"';
          ++p_;
          continue;
        }
        return;
      }
      decodeFailed_ = true;  // the whole-file decoder names the place
    }
    const char* q = p_;
    while (q < end_ && *q != ',' && *q != '\r' && *q != '\n') ++q;
    Append(p_, q);
    p_ = q;
  }

  const char* begin_;
  const char* p_;
  const char* end_;
  bool cp932_;
  bool decodeFailed_ = false;
  bool variant_ = false;  // the table gave a character to fold
  int line_ = 1;
  std::string texts_;
  std::vector<std::uint32_t> ends_;
};

}  // namespace

namespace {

// Files from this size on are read in two halves at once when a second core
// is free.
constexpr std::size_t kSplitBytes = 1u << 20;

// The records a reader gave: the rows from row 0 on (no more than `keep`),
// the count of all records read, the longest record's field count, whether
// the last line was empty, and how the reading ended.
struct Records {
  CellStore rows;
  int count = 0;
  int cols = 0;
  bool lastLineEmpty = false;
  std::string error;
  bool decodeFailed = false;
};

// Reads records until the end or until the reader reaches `stop` (a byte
// offset); false on a fault of the text or of the code page.
bool ReadRecords(CsvRowReader& reader, Records& out, int keep, std::size_t stop,
                 const std::stop_token& cancel = {}) {
  while (!reader.AtEnd() && reader.Offset() < stop) {
    if (cancel.stop_requested()) return false;
    out.error = reader.Next(kItemStorage);
    out.decodeFailed = reader.DecodeFailed();
    if (out.decodeFailed || !out.error.empty()) return false;
    reader.FoldVariants();
    const auto& ends = reader.Ends();
    out.cols = std::max(out.cols, static_cast<int>(ends.size()));
    out.lastLineEmpty = ends.size() == 1 && ends[0] == 0;
    if (out.count < keep) {
      out.rows.SetRows(out.count + 1);
      out.rows.SetRowCells(out.count, reader.Texts(), ends);
    }
    ++out.count;
  }
  return true;
}

// The first line start after the middle of the bytes; the end when none.
std::size_t LineStartAfterMiddle(std::string_view bytes) {
  const std::size_t lf = bytes.find('\n', bytes.size() / 2);
  return lf == std::string_view::npos ? bytes.size() : lf + 1;
}

}  // namespace

std::string LoadCsvIntoGrid(const std::string& path, CellStore& grid, bool* fromCp932) {
  TextFile f = ReadFileBytes(path, kMaxCsvFileBytes);
  if (!f.ok) return f.error;
  // The encoding as DecodeCsvBytes tells it: UTF-8 with its mark or valid
  // UTF-8 (plain ASCII included) is taken as it is, anything else is CP932.
  std::string_view bytes = f.text;
  const bool bom = bytes.starts_with(kUtf8ByteOrderMark);
  if (bom) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  const bool cp932 = !IsValidUtf8(bytes);
  // Bytes of neither encoding: the whole-file decoder names the place.
  auto undecodable = [&] {
    std::string err;
    DecodeCsvBytes(f.text, &err);
    return path + ": " + err;
  };
  if (bom && cp932) return undecodable();

  // A file may write characters under another code point than CP932 holds
  // them (〜 for ～ ...): they come in as CP932 holds them, field by field.
  // The rows go straight into a fresh store; past the largest grid a data
  // set holds nothing more is kept, but the records are still read so that
  // a fault of the text is named first, as before.
  constexpr int kKeep = kMaxRecords + 2;
  Records head;
  head.rows.SetCols(kItemStorage);
  CsvRowReader reader(bytes, cp932);
  // A large file is read in two halves at once. The second half starts at
  // the first line start after the middle; that is a record start only
  // when the first half's records end exactly there (a quoted field may
  // hold line ends), so the second half's records are taken only then and
  // only when they were read without a fault. Otherwise the first half's
  // reader reads on alone, as it would have from the start.
  const std::size_t split = bytes.size() >= kSplitBytes && UseSecondCore() ? LineStartAfterMiddle(bytes) : bytes.size();
  Records tail;
  std::jthread helper;
  if (split < bytes.size()) {
    tail.rows.SetCols(kItemStorage);
    helper = std::jthread([&tail, &bytes, split, cp932](std::stop_token cancel) {
      // Whatever stops it (also a lack of memory), the first reader reads on.
      try {
        CsvRowReader second(bytes.substr(split), cp932);
        if (!ReadRecords(second, tail, kKeep, std::string_view::npos, cancel) && tail.error.empty())
          tail.decodeFailed = true;
      } catch (...) {
        tail.decodeFailed = true;
      }
    });
  }
  auto failed = [&](const Records& r) {
    if (r.decodeFailed || (!r.error.empty() && cp932 && !IsCp932(bytes))) return undecodable();
    return path + ": " + r.error;
  };
  if (!ReadRecords(reader, head, kKeep, split)) return failed(head);
  bool joined = false;
  if (helper.joinable()) {
    if (reader.Offset() != split) helper.request_stop();
    helper.join();
    if (reader.Offset() == split && tail.error.empty() && !tail.decodeFailed) {
      head.rows.SetRows(std::min(head.count, kKeep));
      if (head.count + tail.count <= kKeep) head.rows.PutRows(head.count, tail.rows.TakeRows(0, tail.count));
      head.count += tail.count;
      head.cols = std::max(head.cols, tail.cols);
      if (tail.count > 0) head.lastLineEmpty = tail.lastLineEmpty;
      joined = true;
    } else {
      tail = Records{};  // its rows are let go before the first reader reads on
    }
  }
  if (!joined && !ReadRecords(reader, head, kKeep, std::string_view::npos)) return failed(head);
  int rows = head.count;
  // An empty last line is no record; every other line is one.
  if (head.lastLineEmpty) --rows;
  if (rows > kMaxRecords + 1)
    return path + ": レコード数が" + std::to_string(kMaxRecords) + "を越えています";
  head.rows.SetRows(rows);
  head.rows.SetCols(head.cols);
  grid = std::move(head.rows);
  if (fromCp932) *fromCp932 = cp932;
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
