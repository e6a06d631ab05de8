#pragma once
// Width of report text from the East Asian Width of each character: the
// report font (IPAGothic) draws half-width characters 1/2 em and full-width
// ones 1 em, so a text's width is known without a font engine.
#include <string_view>

namespace talo {

// Width in half-width units ("A" 1, "あ" 2, "ｱ" 1); combining marks and
// control characters take no room.
int HalfWidthUnits(char32_t codePoint);
int HalfWidthUnits(std::string_view utf8);

}  // namespace talo
