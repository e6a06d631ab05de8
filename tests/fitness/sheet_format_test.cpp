/*
 * Tests the text helpers of the evaluation sheets: fixed and percent formatting, the judgement
 * word and phrases for a score, padding and the header line. Rounding acts on the exact binary
 * value, so a decimal half that binary stores just below rounds down.
 */
#include <gtest/gtest.h>

#include "fitness/SheetFormat.h"

namespace talo {
namespace {

TEST(SheetFormat, FixedRoundsHalvesAwayFromZeroOnTheExactValue) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // 0.25, 0.125 and 44.5 are exact in binary and go away from zero; −0.04 rounds to zero and
  // prints without a sign.
  const Case cases[] = {
      {0.25, 1, "0.3"},    {-0.25, 1, "-0.3"},   {44.5, 0, "45"},     {-44.5, 0, "-45"},
      {1.005, 2, "1.00"},  // 1.00499999999999989... in binary
      {0.125, 2, "0.13"},  {120, 1, "120.0"},    {-5, 1, "-5.0"},     {-0.04, 1, "0.0"},
      {9.96, 1, "10.0"},   {3840, 1, "3840.0"},  {1e-9, 2, "0.00"},   {51.2115, 1, "51.2"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value;
  // A single-precision score is formatted as the value it holds.
  EXPECT_EQ(FormatFixed(45.35f, 1), "45.3");
}

TEST(SheetFormat, PercentOfTheExactQuotient) {
  // 1/16 is exactly 6.25 percent, so it rounds up.
  EXPECT_EQ(FormatPercent(1, 16), "6.3");   // 6.25
  EXPECT_EQ(FormatPercent(7, 40), "17.5");
  EXPECT_EQ(FormatPercent(1, 3), "33.3");
  EXPECT_EQ(FormatPercent(2, 3), "66.7");
  EXPECT_EQ(FormatPercent(5, 5), "100.0");
  EXPECT_EQ(FormatPercent(0, 9), "0.0");
}

TEST(SheetFormat, JudgementBandsStartAtTheirEdges) {
  // Bands begin at 35, 45, 55 and 65, each edge belonging to the upper band; scores below 0 or
  // above 100 still get the end words.
  const std::pair<double, const char*> cases[] = {{34.99, "不良"},   {35.0, "やや不良"}, {44.999, "やや不良"},
                                                  {45, "普通"},      {55, "やや良好"},   {64.9, "やや良好"},
                                                  {65.0, "良好"},    {-5, "不良"},       {120, "良好"}};
  for (const auto& [v, word] : cases) EXPECT_STREQ(JudgementWord(v), word) << v;
  EXPECT_STREQ(CurrentPhrase(50), "平均です。");
  EXPECT_STREQ(ImprovedPhrase(34), "（まだ平均と比べ劣ります）。");
}

TEST(SheetFormat, PaddingAndHeader) {
  EXPECT_EQ(PadLeft("12", 6), "    12");
  // A text longer than the width comes back whole.
  EXPECT_EQ(PadLeft("1234567", 6), "1234567");
  EXPECT_EQ(FullWidthBlanks(2), "　　");
  EXPECT_EQ(SheetHeaderLine().rfind("SOLK ver.", 0), 0u);
}

}  // namespace
}  // namespace talo
