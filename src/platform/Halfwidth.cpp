#include "platform/Halfwidth.h"

#include <unicode/locid.h>
#include <unicode/translit.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <memory>

#include "platform/Text.h"

namespace talo {
namespace {

// Full-width ASCII (U+FF01-FF5E), the ideographic blank, 、。「」・ー, the
// sound marks ゛゜ and the katakana. Outside this set ICU's transform would
// also turn "○" into "￮" and "￥" into "¥", which CP932 cannot hold.
constexpr const char16_t* kFoldedSet =
    u"[\\uFF01-\\uFF5E\\u3000\\u3001\\u3002\\u300C\\u300D\\u30FB\\u30FC\\u309B\\u309C\\u30A1-\\u30FA]";

const icu::Transliterator* HalfwidthTransform() {
  static const std::unique_ptr<icu::Transliterator> transform = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
        "Fullwidth-Halfwidth", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) return std::unique_ptr<icu::Transliterator>();
    auto* filter = new icu::UnicodeSet(icu::UnicodeString(kFoldedSet), status);
    if (U_FAILURE(status)) {
      delete filter;
      return std::unique_ptr<icu::Transliterator>();
    }
    t->adoptFilter(filter);
    return t;
  }();
  return transform.get();
}

bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace

std::string ToHalfwidthUpper(std::string_view utf8) {
  if (IsAscii(utf8)) return AsciiUpper(utf8);
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  // The full-width yen is the code page's half-width yen, byte 0x5C.
  u.findAndReplace(icu::UnicodeString(static_cast<UChar>(0xFFE5)),
                   icu::UnicodeString(static_cast<UChar>(0x5C)));
  // The spacing sound marks ゛ and ゜ have half-width forms ﾞ and ﾟ that the
  // transform only gives for their combining twins.
  u.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x309B)),
                   icu::UnicodeString(static_cast<UChar>(0xFF9E)));
  u.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x309C)),
                   icu::UnicodeString(static_cast<UChar>(0xFF9F)));
  if (const icu::Transliterator* t = HalfwidthTransform()) t->transliterate(u);
  u.toUpper(icu::Locale::getRoot());
  std::string out;
  u.toUTF8String(out);
  return out;
}

}  // namespace talo
