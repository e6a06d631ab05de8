#pragma once
// The width folding of value checks: full-width ASCII and the ideographic
// blank become ASCII, full-width katakana and Japanese punctuation become
// their half-width forms, and letters become upper case. Every other
// character (○, ×, kanji, hiragana ...) stays as typed, so that the result
// can still be written in CP932.
#include <string>
#include <string_view>

namespace talo {

std::string ToHalfwidthUpper(std::string_view utf8);

}  // namespace talo
