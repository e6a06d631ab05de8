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

// The table decoders: the whole text, and the CSV reader's field decoder
// on bytes without a separator. A character to fold is reported by both.
std::optional<std::string> ByTable(std::string_view bytes) {
  std::string out;
  bool variant = false;
  if (!AppendCp932AsUtf8(bytes, out, &variant)) return std::nullopt;
  EXPECT_TRUE(IsCp932(bytes));
  EXPECT_EQ(variant, HasCp932Variant(out)) << out;
  if (bytes.find_first_of(std::string_view(",\"\r\n", 4)) == std::string_view::npos) {
    std::string field;
    bool fieldVariant = false;
    EXPECT_EQ(AppendCp932FieldAsUtf8(bytes, field, fieldVariant), bytes.size());
    EXPECT_EQ(field, out);
    EXPECT_EQ(fieldVariant, variant);
  }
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

TEST(Cp932Table, FieldDecoderStopsAtTheSeparators) {
  struct Case {
    std::string bytes;
    std::size_t used;  // npos: not CP932
    std::string text;
  } cases[] = {
      {"12,3", 2, "12"},
      {"\x93\xfa\x96\x7b\r\n", 4, "日本"},
      {"a\"b", 1, "a"},
      {"\n", 0, ""},
      {"\xb6\xc5", 2, "ｶﾅ"},
      {"\x95\\,", 2, "表"},           // 0x5C as a second byte is no separator
      {"\x93,", std::string::npos, ""},  // a comma is no second byte
      {"ab\x81", std::string::npos, "ab"},
      {"ok\xfd,", std::string::npos, "ok"},
  };
  for (const Case& c : cases) {
    std::string out;
    bool variant = false;
    EXPECT_EQ(AppendCp932FieldAsUtf8(c.bytes, out, variant), c.used) << c.bytes;
    EXPECT_EQ(out, c.text) << c.bytes;  // on a fault, what came before it
    EXPECT_FALSE(variant);
  }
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
    const bool asWritten = expected && !HasCp932Variant(utf8);
    ASSERT_EQ(FitsCp932AsWritten(utf8), asWritten) << std::hex << c;
    ASSERT_EQ(FitsCp932AsWritten("日本" + utf8 + "c"), asWritten) << std::hex << c;
    held += expected;
  }
  ucnv_close(conv);
  EXPECT_GT(held, 7000);
  EXPECT_EQ(Cp932HoldsAll("日本😀"), std::nullopt);  // beyond the basic plane: the converter decides
  EXPECT_FALSE(FitsCp932("日本😀"));
  EXPECT_FALSE(FitsCp932(std::string("\xE6\x97", 2)));  // cut UTF-8
  EXPECT_FALSE(FitsCp932AsWritten("日本😀"));
  EXPECT_FALSE(FitsCp932AsWritten(std::string("ab\xE6\x97", 4)));
  EXPECT_TRUE(FitsCp932AsWritten("plain ASCII, long enough for a word"));
  // Every character written under another code point: folded, it is taken.
  for (const Cp932Variant& v : kCp932Variants) {
    EXPECT_TRUE(HasCp932Variant("0123456789" + std::string(v.from))) << v.from;
    EXPECT_FALSE(FitsCp932AsWritten("x" + std::string(v.from) + "y")) << v.from;
    EXPECT_EQ(FoldCp932Variants("日" + std::string(v.from) + "x"), "日" + std::string(v.to) + "x");
    EXPECT_TRUE(FitsCp932AsWritten(FoldCp932Variants(v.from))) << v.from;
  }
}

}  // namespace
}  // namespace talo
