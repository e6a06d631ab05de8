/*
 * Converts text between CP932 and UTF-8, reads whole files under a byte limit and decodes them,
 * writes CP932 files, and supplies small string and number helpers. Reading runs ReadFileBytes,
 * then ReadDecodedFile, then a decoder: DecodeCp932, or DecodeCsvBytes, which picks UTF-8 or
 * CP932. Writing runs WriteCp932File, which turns every line end into CRLF, then EncodeCp932, then
 * ReplaceFileContents. Pure ASCII input skips conversion in every codec entry point. The ICU
 * converter does the work when the table-based helpers decline, chiefly to find the place of a bad
 * byte or character.
 */
#include "platform/Text.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <memory>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Cp932Table.h"
#include "platform/SafeFile.h"
#include "platform/TextLimits.h"

namespace talo {
namespace {

// Lets unique_ptr close the ICU converter on every return path, including the error branches
// below.
struct ConverterDeleter {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterDeleter>;

// Opens ICU's "windows-31j" converter with STOP callbacks in both directions. An unmappable or
// malformed sequence then sets a failure status instead of being replaced by a substitute
// character. Returns nullptr when the converter cannot be opened.
Converter OpenCp932() {
  UErrorCode status = U_ZERO_ERROR;
  Converter conv(ucnv_open("windows-31j", &status));
  if (U_FAILURE(status)) return nullptr;
  ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  return conv;
}

bool IsAscii(std::string_view s) { return IsAsciiBytes(s); }

}  // namespace

std::optional<std::string> DecodeCp932(std::string_view bytes, std::string* error) {
  if (IsAscii(bytes)) return std::string(bytes);
  {
    std::string out;
    // CP932 uses one or two bytes per character, and a two-byte character becomes three UTF-8
    // bytes. Reserving 1.5× covers text made wholly of those, so 100 bytes reserves 150.
    out.reserve(bytes.size() + bytes.size() / 2);
    if (AppendCp932AsUtf8(bytes, out)) return out;
  }
  // Not CP932: the converter names the place.
  Converter conv = OpenCp932();
  if (!conv) {
    if (error) *error = "CP932変換を開けません";
    return std::nullopt;
  }
  // One UTF-16 unit per input byte, plus one spare.
  std::u16string u16(bytes.size() + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = ucnv_toUChars(conv.get(), reinterpret_cast<UChar*>(u16.data()),
                            static_cast<int32_t>(u16.size()), bytes.data(),
                            static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) {
    if (error) {
      // Find the first offending byte by decoding prefixes line by line.
      std::size_t offset = 0;
      UErrorCode s2 = U_ZERO_ERROR;
      Converter c2 = OpenCp932();
      const char* src = bytes.data();
      const char* end = bytes.data() + bytes.size();
      std::u16string buf(bytes.size() + 1, u'\0');
      UChar* target = reinterpret_cast<UChar*>(buf.data());
      // A second converter is used with flush set, so decoding stops at the first error and `src`
      // is left past the input it consumed. The reported position is one before that point,
      // clamped to 0.
      ucnv_toUnicode(c2.get(), &target, target + buf.size(), &src, end, nullptr, true, &s2);
      offset = static_cast<std::size_t>(src - bytes.data());
      *error = "シフトJIS(CP932)として読めないバイトがあります (位置 " +
               std::to_string(offset > 0 ? offset - 1 : 0) + ")";
    }
    return std::nullopt;
  }
  // `n` counts the UTF-16 units written; the resize drops the unused tail.
  u16.resize(static_cast<std::size_t>(n));
  std::string out;
  icu::UnicodeString(false, reinterpret_cast<const UChar*>(u16.data()), n).toUTF8String(out);
  return out;
}

std::optional<std::string> EncodeCp932(std::string_view utf8, std::string* badChar) {
  if (IsAscii(utf8)) return std::string(utf8);
  Converter conv = OpenCp932();
  if (!conv) return std::nullopt;
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  // CP932 needs at most two bytes per UTF-16 unit, so 10 units get a 24-byte buffer.
  std::string out(static_cast<std::size_t>(u.length()) * 2 + 4, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = ucnv_fromUChars(conv.get(), out.data(), static_cast<int32_t>(out.size()),
                              u.getBuffer(), u.length(), &status);
  // fromUTF8 puts U+FFFD in place of ill-formed UTF-8. Its presence therefore rejects both invalid
  // input and a literal U+FFFD.
  if (U_FAILURE(status) || u.indexOf(static_cast<UChar>(0xFFFD)) >= 0) {
    if (badChar) {
      badChar->clear();
      // Report the first character that does not convert on its own.
      for (int32_t i = 0; i < u.length();) {
        UChar32 c = u.char32At(i);
        icu::UnicodeString one(c);
        char tmp[8];
        UErrorCode s1 = U_ZERO_ERROR;
        Converter c1 = OpenCp932();
        ucnv_fromUChars(c1.get(), tmp, sizeof tmp, one.getBuffer(), one.length(), &s1);
        if (U_FAILURE(s1) || c == 0xFFFD) {
          one.toUTF8String(*badChar);
          break;
        }
        // char32At reads a whole surrogate pair, so the index advances by 2 for characters beyond
        // the basic plane.
        i += U16_LENGTH(c);
      }
    }
    return std::nullopt;
  }
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// An undetermined result from the table counts as not fitting.
bool FitsCp932(std::string_view utf8) {
  // The value check asks this of every text cell: a table lookup per
  // character. Characters beyond the basic plane and bytes that are not
  // UTF-8 are nothing CP932 holds.
  return IsAscii(utf8) || Cp932HoldsAll(utf8).value_or(false);
}

namespace {

// The variant whose UTF-8 starts at utf8[i], or nullptr. The second byte is
// compared first: most characters sharing a variant's first byte differ
// there.
const Cp932Variant* VariantAt(std::string_view utf8, std::size_t i) {
  // Needs two bytes, because the second byte is read first.
  if (i + 1 >= utf8.size()) return nullptr;
  for (const Cp932Variant& v : kCp932Variants)
    if (v.from[1] == utf8[i + 1] && v.from[0] == utf8[i] && utf8.compare(i, v.from.size(), v.from) == 0) return &v;
  return nullptr;
}

}  // namespace

// Copies the text, replacing each variant sequence with its `to` form. Scanning resumes after the
// replaced input, so inserted text is never examined again.
std::string FoldCp932Variants(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    // Only bytes that can lead a multibyte UTF-8 sequence are looked up. ASCII and continuation
    // bytes are copied without scanning the table.
    if (static_cast<unsigned char>(utf8[i]) >= 0xC0) {
      if (const Cp932Variant* v = VariantAt(utf8, i)) {
        out += v->to;
        i += v->from.size();
        continue;
      }
    }
    out += utf8[i];
    ++i;
  }
  return out;
}

bool HasCp932Variant(std::string_view utf8) {
  const std::size_t n = utf8.size();
  for (std::size_t i = 0; i < n;) {
    // Plain ASCII, eight bytes at a time.
    if (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, utf8.data() + i, 8);
      // A zero result means all eight bytes are ASCII. Otherwise the loop steps one byte and
      // retries an eight-byte window from there. memcpy avoids an unaligned read.
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    if (static_cast<unsigned char>(utf8[i]) >= 0xC0 && VariantAt(utf8, i)) return true;
    ++i;
  }
  return false;
}

bool FitsCp932AsWritten(std::string_view utf8) {
  // Beyond the basic plane and bytes that are not UTF-8: as FitsCp932.
  return IsAsciiBytes(utf8) || Cp932HoldsAllAsWritten(utf8).value_or(false);
}

TextFile ReadCp932File(const std::string& path) { return ReadCp932File(path, kMaxTextFileBytes); }

// `missing` is set only when stat fails or the path is not a regular file. A file over `maxBytes`
// by its stat size is refused before it is opened.
TextFile ReadFileBytes(const std::string& path, std::uint64_t maxBytes) {
  TextFile result;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    result.missing = true;
    result.error = "ファイルが存在しません: " + path;
    return result;
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    // The limit is shown in KiB, for example 1048576 → "1024KB".
    result.error = "ファイルが大きすぎます: " + path + " (" + std::to_string(maxBytes >> 10) + "KBまで)";
    return result;
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    result.error = "ファイルを開けません: " + path;
    return result;
  }
  // Read up to one byte past the limit, in case the file grew since stat.
  std::string bytes;
  // The buffer starts at the stat size plus one and grows by doubling, capped at maxBytes+1. With
  // maxBytes 1000 and a file that grew from 400 to 1200 bytes, the sizes go 401, 802, 1001. The
  // read stops at 1001 and the file is refused below.
  bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t total = 0;
  while (true) {
    if (total == bytes.size()) {
      if (total > maxBytes) break;
      bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size() * 2, maxBytes + 1)));
    }
    std::size_t n = std::fread(bytes.data() + total, 1, bytes.size() - total, f);
    total += n;
    // fread returns 0 at end of file or on error; ferror below tells the two apart.
    if (n == 0) break;
  }
  bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) {
    result.error = "ファイルを読めません: " + path;
    return result;
  }
  if (total > maxBytes) {
    result.error = "ファイルが大きすぎます: " + path + " (" + std::to_string(maxBytes >> 10) + "KBまで)";
    return result;
  }
  bytes.resize(total);
  result.ok = true;
  result.text = std::move(bytes);
  return result;
}

namespace {

// Reads a whole file and decodes it; see ReadFileBytes for the limit.
template <class Decode>
TextFile ReadDecodedFile(const std::string& path, std::uint64_t maxBytes, Decode decode) {
  // The raw bytes are released before the decoded text replaces them. On a decode failure, `ok` is
  // false, `missing` stays false and `text` is empty.
  TextFile result = ReadFileBytes(path, maxBytes);
  if (!result.ok) return result;
  std::string err;
  auto text = decode(result.text, &err);
  result.text.clear();
  result.text.shrink_to_fit();
  if (!text) {
    result.ok = false;
    result.error = path + ": " + err;
    return result;
  }
  result.text = std::move(*text);
  return result;
}

}  // namespace

TextFile ReadCp932File(const std::string& path, std::uint64_t maxBytes) {
  return ReadDecodedFile(path, maxBytes, [](const std::string& b, std::string* e) { return DecodeCp932(b, e); });
}

// CR, LF and CRLF each end a line, and a final terminator adds no empty line. "a\r\nb\n" gives
// {"a","b"}, "a\n\nb" gives {"a","","b"}, and "" gives {}.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// Every line, the last included, gets a CRLF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

// Lone CR, lone LF and CRLF all become CRLF before encoding. The file is replaced through
// temporary names based on "<path>.part", with no backup, since bakPath is empty.
std::string WriteCp932File(const std::string& path, std::string_view text) {
  std::string normalized;
  normalized.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      normalized += "\r\n";
    } else if (c == '\n') {
      normalized += "\r\n";
    } else {
      normalized += c;
    }
  }
  std::string bad;
  auto bytes = EncodeCp932(normalized, &bad);
  if (!bytes) return "シフトJIS(CP932)で保存できない文字があります [" + bad + "]";
  if (std::string e = ReplaceFileContents(path, *bytes, path + ".part", ""); !e.empty())
    return "ファイルを書き込めません: " + path + "\n" + e;
  return {};
}

// Only spaces are trimmed, not tabs or other whitespace.
std::string_view TrimView(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return s.substr(b, e - b);
}

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

// Integers below 1e15 print exactly. Other values use the smallest %g precision that reads back as
// the same double, so 0.1 gives "0.1" at precision 1. NaN, infinities and -0 give "0".
std::string PlainNumber(double value) {
  if (value == 0) return "0";
  if (std::isnan(value) || std::isinf(value)) return "0";
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<long long>(value));
  }
  char buf[64];
  for (int prec = 1; prec <= 17; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*g", prec, value);
    if (std::strtod(buf, nullptr) == value) break;
  }
  return buf;
}

// Rounds to float and prints 7 significant digits with an upper-case exponent, so 1e-10 gives
// "1E-10". If to_chars fails, the result is empty.
std::string SingleNumber(double value) {
  const float f = static_cast<float>(value);
  if (f == 0) return "0";
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f < 0 ? "-Inf" : "Inf";
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::general, 7);
  std::string s(buf, ec == std::errc() ? p : buf);
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

// Non-negative values are padded on both sides and negative ones only after, the minus taking the
// leading place: 5 → " 5 ", -5 → "-5 ".
std::string NumberField(long long value) {
  std::string s = std::to_string(value);
  return value < 0 ? s + " " : " " + s + " ";
}

std::string NumberField(double value) {
  std::string s = PlainNumber(value);
  return value < 0 ? s + " " : " " + s + " ";
}

// Trims spaces and accepts one leading '+'. from_chars rejects overflow and any trailing text, so
// " 42 " → 42 and "42x" → nullopt.
std::optional<long long> ParseInteger(std::string_view s) {
  s = TrimView(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  long long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> ParseDouble(std::string_view s) {
  s = TrimView(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars accepts "inf" and "nan"; the finiteness check rejects them.
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Leading zeros are dropped before the length check, so "0007" with maxDigits 1 gives 7, and "0"
// stays "0". No sign or spaces are accepted.
std::optional<long> ParseDigits(std::string_view s, std::size_t maxDigits) {
  if (s.empty()) return std::nullopt;
  while (s.size() > 1 && s.front() == '0') s.remove_prefix(1);
  if (s.size() > maxDigits) return std::nullopt;
  long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx).
std::size_t CodePointCount(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string FirstChars(std::string_view utf8, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t count = 0; i < utf8.size() && count < n; ++count) {
    ++i;
    while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
  }
  return std::string(utf8.substr(0, i));
}

// Requires i < utf8.size(). At most four bytes are examined. An ill-formed byte is returned as its
// own value and `i` advances by one.
char32_t NextCodePoint(std::string_view utf8, std::size_t& i) {
  const std::size_t rest = std::min<std::size_t>(utf8.size() - i, 4);
  const auto* p = reinterpret_cast<const uint8_t*>(utf8.data() + i);
  int32_t k = 0;
  UChar32 c = 0;
  U8_NEXT(p, k, static_cast<int32_t>(rest), c);
  if (c < 0) return static_cast<unsigned char>(utf8[i++]);
  i += static_cast<std::size_t>(k);
  return static_cast<char32_t>(c);
}

std::string AsciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string AsciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Compares the suffix ignoring ASCII case only.
bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && AsciiLower(s.substr(s.size() - suffix.size())) == AsciiLower(suffix);
}

// Text within `maxCodePoints` is returned whole. Otherwise the cut falls at the next lead byte:
// "abcdef" with 3 gives "abc…".
std::string Excerpt(std::string_view utf8, std::size_t maxCodePoints) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
    if (n++ == maxCodePoints) return std::string(utf8.substr(0, i)) + "…";
  }
  return std::string(utf8);
}

}  // namespace talo

namespace talo {
namespace {

// The offset of the first byte that is not part of well-formed UTF-8, or
// npos when there is none.
std::size_t FirstBadUtf8Byte(std::string_view bytes) {
  const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
  const auto length = static_cast<int32_t>(bytes.size());
  for (int32_t i = 0; i < length;) {
    // Runs of ASCII eight bytes at a time.
    while (length - i >= 8) {
      std::uint64_t word;
      std::memcpy(&word, s + i, 8);
      if (word & 0x8080808080808080ull) break;
      i += 8;
    }
    if (i >= length) break;
    const int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(s, i, length, c);
    // Returns where the rejected sequence started, not where U8_NEXT stopped.
    if (c < 0) return static_cast<std::size_t>(start);
  }
  return std::string_view::npos;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) { return FirstBadUtf8Byte(bytes) == std::string_view::npos; }

// With a BOM the bytes must be UTF-8, and the error position counts the BOM bytes. Without one,
// non-ASCII valid UTF-8 is taken as UTF-8, and anything else goes to DecodeCp932, which returns
// ASCII unchanged.
std::optional<std::string> DecodeCsvBytes(std::string_view bytes, std::string* error) {
  if (bytes.starts_with(kUtf8ByteOrderMark)) {
    bytes.remove_prefix(kUtf8ByteOrderMark.size());
    const std::size_t bad = FirstBadUtf8Byte(bytes);
    if (bad == std::string_view::npos) return std::string(bytes);
    if (error)
      *error = "UTF-8として読めないバイトがあります (位置 " + std::to_string(bad + kUtf8ByteOrderMark.size()) + ")";
    return std::nullopt;
  }
  if (!IsAscii(bytes) && IsValidUtf8(bytes)) return std::string(bytes);
  return DecodeCp932(bytes, error);
}

TextFile ReadCsvTextFile(const std::string& path, std::uint64_t maxBytes) {
  return ReadDecodedFile(path, maxBytes, [](const std::string& b, std::string* e) { return DecodeCsvBytes(b, e); });
}

// UTF-8 is returned unchanged, Utf8Bom prefixes the BOM, and only Cp932 converts.
std::optional<std::string> EncodeCsvText(std::string_view utf8, CsvEncoding encoding, std::string* badChar) {
  switch (encoding) {
    case CsvEncoding::Utf8: return std::string(utf8);
    case CsvEncoding::Utf8Bom: return std::string(kUtf8ByteOrderMark) + std::string(utf8);
    case CsvEncoding::Cp932: break;
  }
  return EncodeCp932(utf8, badChar);
}

}  // namespace talo
