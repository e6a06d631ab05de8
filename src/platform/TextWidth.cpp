/*
 * Measures report text in half-width units from each character's Unicode general category and East
 * Asian Width, looked up through ICU. The string overload walks the UTF-8 one code point at a time
 * and adds up the single-character widths.
 */
#include "platform/TextWidth.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace talo {

int HalfWidthUnits(char32_t codePoint) {
  const auto c = static_cast<UChar32>(codePoint);
  const auto category = u_charType(c);
  if (category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK || category == U_CONTROL_CHAR)
    return 0;
  switch (u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH)) {
    case U_EA_FULLWIDTH:
    case U_EA_WIDE:
    case U_EA_AMBIGUOUS:  // Japanese fonts draw "□", "・", "○" full-width
      return 2;
    default:
      return 1;
  }
}

int HalfWidthUnits(std::string_view utf8) {
  int units = 0;
  const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
  const auto length = static_cast<int32_t>(utf8.size());
  int32_t i = 0;
  while (i < length) {
    UChar32 c;
    U8_NEXT(s, i, length, c);
    // U8_NEXT gives a negative value for a malformed sequence and still moves `i` past it, so the
    // loop always ends. The bad bytes are counted as U+FFFD and so still take room.
    if (c < 0) c = 0xFFFD;
    units += HalfWidthUnits(static_cast<char32_t>(c));
  }
  return units;
}

}  // namespace talo
