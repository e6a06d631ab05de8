#pragma once
// Text at the file boundary: files are CP932 (windows-31j) with CR LF line
// ends, the program works in UTF-8.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talo {

// Decodes CP932 bytes. A byte sequence that is not CP932 gives nullopt and,
// when `error` is given, a message naming the byte offset.
std::optional<std::string> DecodeCp932(std::string_view bytes, std::string* error = nullptr);

// Encodes UTF-8 text as CP932. A character CP932 cannot hold gives nullopt
// and, when `badChar` is given, that character (UTF-8).
std::optional<std::string> EncodeCp932(std::string_view utf8, std::string* badChar = nullptr);

// True when every character of the text can be written in CP932.
bool FitsCp932(std::string_view utf8);

// Input methods and other programs write some characters under another code
// point than the one CP932 holds them at: 〜 U+301C for ～ U+FF5E, − U+2212
// for － U+FF0D, — U+2014 for ― U+2015, ‖ U+2016 for ∥ U+2225, and ¢ £ ¬ for
// ￠ ￡ ￢. The text with those replaced by the code points CP932 holds;
// everything else unchanged.
std::string FoldCp932Variants(std::string_view utf8);
// True when the text holds one of those characters.
bool HasCp932Variant(std::string_view utf8);
// True when CP932 holds every character of the text as it is written:
// nothing to fold and nothing it cannot hold. The same as
// !HasCp932Variant(t) && FitsCp932(t), in one pass over the text.
bool FitsCp932AsWritten(std::string_view utf8);

// Result of reading a whole text file.
struct TextFile {
  bool ok = false;
  bool missing = false;  // the file does not exist
  std::string error;     // why it could not be read (empty when ok)
  std::string text;      // UTF-8, line ends as in the file
};
TextFile ReadCp932File(const std::string& path);

// Splits text into lines at CR LF (a lone LF or CR also ends a line). A final
// line end does not make an extra empty line.
std::vector<std::string> SplitLines(std::string_view text);

// Writes text (UTF-8, "\n" or "\r\n" line ends) as CP932 with CR LF, through
// a temporary file that is flushed and renamed into place, so that a failed
// write never leaves half a file. Returns an error text, empty on success.
std::string WriteCp932File(const std::string& path, std::string_view text);

// Joins lines with CR LF after each line.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// Removes blanks (U+0020) at both ends, as the files' readers do.
std::string Trim(std::string_view s);
std::string_view TrimView(std::string_view s);

// A number as the files write it: one leading blank (a minus in its place
// when negative) and one trailing blank: 120 -> " 120 ", -3 -> "-3 ".
std::string NumberField(long long value);
std::string NumberField(double value);

// Shortest decimal text of a double ("120", "1.5", "-0.25").
std::string PlainNumber(double value);

// A number rounded to single precision in the general form of at most 7
// significant digits, as the logs print their statistics: 52.21 -> "52.21",
// 0.5 -> "0.5", 12345678 -> "1.234568E+07", 1e-5 -> "1E-05".
std::string SingleNumber(double value);

// Parses a whole number after trimming; nullopt for anything else.
std::optional<long long> ParseInteger(std::string_view s);
// Parses a decimal number (exponents allowed) after trimming.
std::optional<double> ParseDouble(std::string_view s);

// A string of ASCII digits as a number (leading zeros allowed); nullopt when
// empty, when it holds anything else, or when it has more than `maxDigits`
// significant digits.
std::optional<long> ParseDigits(std::string_view s, std::size_t maxDigits);

// Number of code points of UTF-8 text.
std::size_t CodePointCount(std::string_view utf8);
// The first `n` code points of UTF-8 text.
std::string FirstChars(std::string_view utf8, std::size_t n);
// The code point at byte `i` of UTF-8 text; `i` moves past it. A byte that
// does not begin well-formed UTF-8 comes back as itself, one at a time.
char32_t NextCodePoint(std::string_view utf8, std::size_t& i);

// ASCII letters changed in case; every other byte is kept, so multi-byte
// characters pass unchanged.
std::string AsciiLower(std::string_view s);
std::string AsciiUpper(std::string_view s);
// Whether `s` ends with `suffix`, ASCII letters compared without case.
bool EndsWithNoCase(std::string_view s, std::string_view suffix);

}  // namespace talo

namespace talo {

// How a CSV file is written: CP932 as every file of the program, or UTF-8
// as current spreadsheets write it, with or without the byte-order mark.
enum class CsvEncoding { Cp932, Utf8, Utf8Bom };

// The byte-order mark a UTF-8 file may start with.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing beyond U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Decodes the bytes of a CSV file. A file that starts with the UTF-8
// byte-order mark is UTF-8 (the mark is dropped); otherwise a file that is
// valid UTF-8 and holds a byte beyond ASCII is UTF-8; otherwise it is CP932.
// Bytes that are none of these give nullopt and, when `error` is given, a
// message naming the byte offset.
std::optional<std::string> DecodeCsvBytes(std::string_view bytes, std::string* error = nullptr);

// Reads a whole CSV file in either encoding (see DecodeCsvBytes); a file of
// more than `maxBytes` bytes is refused.
TextFile ReadCsvTextFile(const std::string& path, std::uint64_t maxBytes);

// The CSV text (UTF-8) as the bytes of the file in the given encoding. A
// character CP932 cannot hold gives nullopt and, when `badChar` is given,
// that character.
std::optional<std::string> EncodeCsvText(std::string_view utf8, CsvEncoding encoding,
                                         std::string* badChar = nullptr);

}  // namespace talo
