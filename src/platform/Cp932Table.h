#pragma once
// CP932 to UTF-8 through a table of every one- and two-byte character. The
// table is filled from the ICU converter, one lead byte at a time on first
// use, so it gives exactly the characters the converter gives, many times
// faster than converting through UTF-16 (the large files are decoded field
// by field while they are read).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace talo {

// Input methods and other programs write some characters under another
// code point than the one CP932 holds them at; each with the one it holds.
struct Cp932Variant {
  std::string_view from, to;
};
inline constexpr Cp932Variant kCp932Variants[] = {
    {"\u301C", "\uFF5E"},  // 〜 wave dash -> ～
    {"\u2212", "\uFF0D"},  // − minus sign -> －
    {"\u2014", "\u2015"},  // — em dash -> ―
    {"\u2016", "\u2225"},  // ‖ double vertical line -> ∥
    {"\u00A2", "\uFFE0"},  // ¢ -> ￠
    {"\u00A3", "\uFFE1"},  // £ -> ￡
    {"\u00AC", "\uFFE2"},  // ¬ -> ￢
};

// Appends the UTF-8 text of CP932 bytes to `out`, every byte through the
// table (also the bytes below 0x80, which the converter maps as it does).
// False when the bytes are not CP932: a byte no character starts with, a
// second byte that completes no character, a first byte at the end. `out`
// then holds what was decoded before that place.
// When `variant` is given, it is set once a character comes out that CP932
// text is usually not written with (see kCp932Variants).
bool AppendCp932AsUtf8(std::string_view bytes, std::string& out, bool* variant = nullptr);

// The same for one unquoted CSV field: decodes up to the first comma,
// double quote, CR or LF (none of them ever the second byte of a
// character) or the end, and returns the count of bytes decoded; npos when
// the bytes before that place are not CP932.
std::size_t AppendCp932FieldAsUtf8(std::string_view bytes, std::string& out, bool& variant);

// True when no byte is beyond ASCII (eight bytes at a time).
bool IsAsciiBytes(std::string_view bytes);

// True when the bytes are CP932 throughout (as AppendCp932AsUtf8 would
// decode them), without building the text.
bool IsCp932(std::string_view bytes);

// Whether CP932 can hold every character of UTF-8 text, told by a map of
// the characters of the basic plane that the converter encodes (filled one
// block of 256 at a time on first use). nullopt when the map cannot tell (a
// character beyond the basic plane, bytes that are not UTF-8): the converter
// decides those.
std::optional<bool> Cp932HoldsAll(std::string_view utf8);

// The same, and false also for a character of kCp932Variants: whether the
// text can be written in CP932 as it stands, nothing to fold first.
std::optional<bool> Cp932HoldsAllAsWritten(std::string_view utf8);

}  // namespace talo
