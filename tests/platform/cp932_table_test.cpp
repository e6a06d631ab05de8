// The table decoder against the ICU converter it is filled from: every
// sequence of one and two bytes, and texts that mix them.
#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <optional>
#include <string>

#include "platform/Cp932Table.h"
#include "platform/Text.h"

namespace talo {
namespace {

// What the converter makes of the bytes, nullopt when it refuses them.
std::optional<std::string> ByConverter(std::string_view bytes) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* conv = ucnv_open("windows-31j", &status);
  ucnv_setToUCallBack(conv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  std::u16string u(bytes.size() * 2 + 2, u'\0');
  const int32_t n = ucnv_toUChars(conv, reinterpret_cast<UChar*>(u.data()), static_cast<int32_t>(u.size()),
                                  bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  ucnv_close(conv);
  if (U_FAILURE(status)) return std::nullopt;
  std::string out;
  icu::UnicodeString(false, reinterpret_cast<const UChar*>(u.data()), n).toUTF8String(out);
  return out;
}

std::optional<std::string> ByTable(std::string_view bytes) {
  std::string out;
  if (!AppendCp932AsUtf8(bytes, out)) return std::nullopt;
  EXPECT_TRUE(IsCp932(bytes));
  return out;
}

TEST(Cp932Table, EverySequenceOfOneAndTwoBytesAsTheConverterDecodesIt) {
  int valid = 0;
  for (int a = 0; a < 256; ++a) {
    const std::string one(1, static_cast<char>(a));
    ASSERT_EQ(ByTable(one), ByConverter(one)) << std::hex << a;
    for (int b = 0; b < 256; ++b) {
      const std::string two = {static_cast<char>(a), static_cast<char>(b)};
      const auto expected = ByConverter(two);
      ASSERT_EQ(ByTable(two), expected) << std::hex << a << " " << b;
      if (!expected) {
        EXPECT_FALSE(IsCp932(two));
      }
      valid += expected.has_value();
    }
  }
  EXPECT_GT(valid, 30000);  // most pairs of single bytes and the two-byte characters
}

TEST(Cp932Table, MixedTextsAndTheirFaults) {
  const std::string cases[] = {
      "",
      "abc,123\r\n",
      "\x93\xfa\x96\x7b\x8c\xea,\xb6\xc5,\"\x95\\\"\r\n",  // 日本語, half-width kana, a second byte 0x5C
      std::string("\x1a\x1c\x7f", 3),                 // control bytes the converter maps its own way
      "\x81",                                         // a first byte at the end
      "ab\x81\x0a",                                   // a line end is no second byte
      "\x85\x40x",                                    // an unassigned character
      "ok\xfd",                                       // a byte no character starts with
  };
  for (const std::string& bytes : cases) EXPECT_EQ(ByTable(bytes), ByConverter(bytes)) << bytes;
  // A failure keeps what came before it.
  std::string out = "x";
  EXPECT_FALSE(AppendCp932AsUtf8("\x93\xfa\x81", out));
  EXPECT_EQ(out, "x日");
  // The whole-text decoder takes an all-ASCII text as it is and names the place of a fault.
  EXPECT_EQ(DecodeCp932(std::string("\x1a", 1)), std::string("\x1a", 1));
  std::string error;
  EXPECT_FALSE(DecodeCp932("\x93\xfa\x85\x40", &error));
  EXPECT_NE(error.find("位置 "), std::string::npos) << error;
}

// The map of characters CP932 holds against the converter, over the whole
// basic plane, and in texts that mix them with ASCII and characters beyond it.
TEST(Cp932Table, CharactersItHoldsAsTheConverterEncodesThem) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* conv = ucnv_open("windows-31j", &status);
  ucnv_setFromUCallBack(conv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  int held = 0;
  for (UChar32 c = 0x80; c <= 0xFFFF; ++c) {
    if (U_IS_SURROGATE(c)) continue;
    const UChar u = static_cast<UChar>(c);
    char out[8];
    UErrorCode s = U_ZERO_ERROR;
    ucnv_reset(conv);
    ucnv_fromUChars(conv, out, sizeof out, &u, 1, &s);
    const bool expected = U_SUCCESS(s) && c != 0xFFFD;
    std::string utf8;
    icu::UnicodeString(c).toUTF8String(utf8);
    ASSERT_EQ(FitsCp932(utf8), expected) << std::hex << c;
    ASSERT_EQ(FitsCp932("ab" + utf8 + "c"), expected) << std::hex << c;
    held += expected;
  }
  ucnv_close(conv);
  EXPECT_GT(held, 7000);
  EXPECT_EQ(Cp932HoldsAll("日本😀"), std::nullopt);  // beyond the basic plane: the converter decides
  EXPECT_FALSE(FitsCp932("日本😀"));
  EXPECT_FALSE(FitsCp932(std::string("\xE6\x97", 2)));  // cut UTF-8
}

}  // namespace
}  // namespace talo
