/*
 * Exercises the text layer with GoogleTest. It covers CP932 encoding and decoding, the FitsCp932
 * quick check measured against the encoder, and whole-file writes that turn LF into CR LF and keep
 * the old file when a write fails. It also covers the blank-padded number fields and their
 * parsers, single-precision formatting, and the FieldReader that splits comma-separated input.
 */
#include <gtest/gtest.h>

#include "platform/FieldReader.h"
#include "platform/Text.h"
#include "support/TempDir.h"

namespace talo {
namespace {

// Encode and decode both return optionals; encoding then decoding must give back the same UTF-8
// text, and an empty result would mean the text could not be converted.
TEST(Cp932, RoundTripsJapaneseAndHalfWidthKana) {
  const std::string text = "体重ｱｲｳ､｡ｰ①～￥\\";
  auto bytes = EncodeCp932(text);
  ASSERT_TRUE(bytes);
  auto back = DecodeCp932(*bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, text);
  // "体" is 0x91CC in CP932.
  EXPECT_EQ(EncodeCp932("体")->substr(0, 2), std::string("\x91\xcc"));
}

TEST(Cp932, InvalidBytesAreAnErrorNotAReplacement) {
  std::string error;
  // The error out-parameter is optional: the first call asks for a message and expects one, while
  // the second passes none and only checks that decoding fails.
  EXPECT_FALSE(DecodeCp932(std::string("ab\x81", 3), &error));  // cut lead byte
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(DecodeCp932(std::string("\x85\x40", 2)));  // unassigned
}

TEST(Cp932, CharactersOutsideCp932AreNamed) {
  std::string bad;
  // On failure the encoder puts the character it could not encode, as UTF-8, into its second
  // argument.
  EXPECT_FALSE(EncodeCp932("a😀b", &bad));
  EXPECT_EQ(bad, "😀");
  EXPECT_FALSE(FitsCp932("￮"));
  EXPECT_TRUE(FitsCp932("○×"));
  EXPECT_FALSE(FitsCp932("a😀"));
  EXPECT_FALSE(FitsCp932(std::string("\xE3\x81", 2)));  // cut short
  EXPECT_FALSE(FitsCp932(std::string("a\xFF", 2)));
}

// The quick check answers as the encoder does, character by character.
TEST(Cp932, FitsAgreesWithTheEncoderOnEveryCharacter) {
  int differ = 0;
  // Walks every BMP code point except the surrogate range, which has no UTF-8 form, and builds its
  // one-, two- or three-byte UTF-8 sequence by hand; for example U+00E9 gives 0xC3 0xA9.
  for (char32_t c = 1; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string u;
    if (c < 0x80) u = {static_cast<char>(c)};
    else if (c < 0x800) u = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    else
      u = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
           static_cast<char>(0x80 | (c & 0x3F))};
    // Both calls see the candidate after the same hiragana prefix. Only the first five
    // disagreements become failures, but differ counts them all, so the final check still fails on
    // any.
    if (FitsCp932("あ" + u) != EncodeCp932("あ" + u).has_value() && ++differ <= 5)
      ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c);
  }
  EXPECT_EQ(differ, 0);
}

TEST(TextFile, WritesCrLfAndReadsBack) {
  TempDir dir;
  ASSERT_EQ(WriteCp932File(dir.File("a.txt"), "一行目\n二行目\n"), "");
  EXPECT_EQ(dir.ReadBytes("a.txt"), *EncodeCp932("一行目\r\n二行目\r\n"));
  // A readable file reports ok, and a file that does not exist sets missing; SplitLines drops the
  // CR LF ends and makes no empty line after the last one.
  TextFile f = ReadCp932File(dir.File("a.txt"));
  ASSERT_TRUE(f.ok);
  EXPECT_EQ(SplitLines(f.text), (std::vector<std::string>{"一行目", "二行目"}));
  EXPECT_TRUE(ReadCp932File(dir.File("none.txt")).missing);
}

TEST(TextFile, AFailedWriteLeavesTheOldFile) {
  TempDir dir;
  ASSERT_EQ(WriteCp932File(dir.File("a.txt"), "old\n"), "");
  // The new text holds a character CP932 cannot encode, so the write returns a message and the old
  // file stays as it was, still in CR LF form.
  EXPECT_NE(WriteCp932File(dir.File("a.txt"), "new 😀\n"), "");
  EXPECT_EQ(dir.ReadBytes("a.txt"), "old\r\n");
}

TEST(Numbers, FieldsHaveLeadingAndTrailingBlank) {
  // Non-negative numbers get a blank on both sides; negatives get only the trailing one, because
  // the minus sign takes the place of the leading blank.
  EXPECT_EQ(NumberField(120LL), " 120 ");
  EXPECT_EQ(NumberField(-3LL), "-3 ");
  EXPECT_EQ(NumberField(1.5), " 1.5 ");
  EXPECT_EQ(NumberField(-0.25), "-0.25 ");
  EXPECT_EQ(ParseInteger(" 12 "), 12);
  EXPECT_FALSE(ParseInteger("12a"));
  EXPECT_FALSE(ParseInteger(""));
  EXPECT_EQ(ParseDouble(" 1e3 "), 1000.0);
}

TEST(Numbers, SinglePrecisionInTheShortestGeneralForm) {
  const std::pair<double, const char*> cases[] = {
      {52.0, "52"},          {3.5, "3.5"},         {-8.104468321, "-8.104468"},
      {0.5, "0.5"},          {-0.0284, "-0.0284"}, {0.0001, "0.0001"},
      {0.00125, "0.00125"},  {1e-5, "1E-05"},      {1234567, "1234567"},
      {12345678, "1.234568E+07"}, {0.1 + 0.2, "0.3"}, {0.0, "0"},
      {-0.0, "0"},           {100, "100"},
  };
  // Values keep about seven significant digits, as single precision does: -8.104468321 prints
  // -8.104468, 12345678 switches to exponent form with a signed two-digit exponent, and negative
  // zero prints as 0.
  for (const auto& [v, text] : cases) EXPECT_EQ(SingleNumber(v), text) << v;
}

TEST(FieldReader, CommasLineEndsQuotesAndBlanks) {
  FieldReader r(" 3 , \"体,重\" ,\"\",  abc  \r\n4,\"x\"\r\n\r\n5");
  std::vector<std::string> got;
  while (auto f = r.Next()) got.push_back(*f);
  EXPECT_EQ(got, (std::vector<std::string>{"3", "体,重", "", "abc", "4", "x", "5"}));
}

}  // namespace
}  // namespace talo
