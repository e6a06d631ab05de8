/*
 * Tests ValidateValue, which takes an item definition and a typed value by reference, rewrites the
 * value toward a canonical form and returns an error message that is empty when the value is
 * accepted. MakeItem builds an ItemDef of a chosen type with numbered code labels and optional
 * missing and not-applicable texts. Check runs ValidateValue over a table of cases and compares
 * both the returned message and the rewritten value. Further tests cover the overload that takes a
 * table and an item index, CheckCodePage, AddTimes and NormalizeTimeText. The last group holds
 * QuickAccept, a screen whose acceptance must always imply that ValidateValue accepts too.
 */
#include <gtest/gtest.h>

#include "data/TimeText.h"
#include "editor/Validate.h"

namespace talo {
namespace {

// One input with its expected rewritten value and message. The value is compared even on error, so
// the cases also pin down the folding that is applied before a value is refused, for example "12a"
// being reported and left as "12A".
struct Case {
  const char* in;
  const char* out;    // canonical form (or the form reached on error)
  const char* error;  // "" when accepted
};

// Only the labels of codes 1..nCode are set here. Tests that need code values, or range bounds in
// Code(1) and Code(2), assign Code(k).CodeValue afterwards.
ItemDef MakeItem(int type, int nCode = 0, std::string missing = "", std::string notAppl = "") {
  ItemDef d;
  d.Name = "項目";
  d.Type = type;
  d.Missing = std::move(missing);
  d.NotAppl = std::move(notAppl);
  d.NCode = nCode;
  for (int k = 1; k <= nCode; ++k) d.Code(k).CodeLabel = "ラベル" + std::to_string(k);
  return d;
}

// Each case gets a fresh copy of its input because ValidateValue rewrites its argument. The input
// is streamed with both expectations so that a failing case can be found in the output.
void Check(const ItemDef& def, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::string value = c.in;
    std::string error = ValidateValue(def, value);
    EXPECT_EQ(error, c.error) << "input '" << c.in << "'";
    EXPECT_EQ(value, c.out) << "input '" << c.in << "'";
  }
}

// The cases show several rules. Full-width digits are folded and a comma is read as the decimal
// point. "d" is taken as an exponent letter. Trailing zeros and a plus sign are dropped. Fifteen
// significant digits are kept, so "1234567890123456" becomes "1.23456789012346E+15". Very large or
// very small magnitudes switch to E notation with a signed two-digit exponent ("1E20" to "1E+20",
// "-0.00001" to "-1E-05"). A doubled sign, a trailing sign, a second point and a bare exponent are
// all refused.
TEST(ValidateValue, Continuous) {
  Check(MakeItem(ItemType::Continuous, 3, "-"),
        {
            {"１，５", "1.5", ""},
            {"1,5", "1.5", ""},
            {" 1.50 ", "1.5", ""},
            {".5", "0.5", ""},
            {"1e-3", "0.001", ""},
            {"1d3", "1000", ""},
            {"+5", "5", ""},
            {"1E+5", "100000", ""},
            {"1E3", "1000", ""},
            {"1E20", "1E+20", ""},
            {"-0.00001", "-1E-05", ""},
            {"123456789012345", "123456789012345", ""},
            {"1234567890123456", "1.23456789012346E+15", ""},
            {"0.1000000000000001", "0.1", ""},
            {"-0", "0", ""},
            {"0E-5", "0", ""},
            {"0E5", "0E5", "連続数書式エラー [0E5]"},  // no logarithm for the overflow test
            {"0.0E+0", "0.0E+0", "連続数書式エラー [0.0E+0]"},
            {"ｰ", "-", ""},   // the missing text, typed as a prolonged-sound mark
            {"ー", "-", ""},  // full-width
            {"1 000", "1000", ""},
            {"--5", "--5", "連続数書式エラー [--5]"},
            {"5-", "5-", "連続数書式エラー [5-]"},
            {"1.2.3", "1.2.3", "連続数書式エラー [1.2.3]"},
            {"E5", "E5", "連続数書式エラー [E5]"},
            {"5E", "5E", "連続数書式エラー [5E]"},
            {"1E2.5", "1E2.5", "連続数書式エラー [1E2.5]"},
            {"1E2E3", "1E2E3", "連続数書式エラー [1E2E3]"},
            {"1E309", "1E309", "連続数書式エラー [1E309]"},
            {"2E308", "2E308", "連続数書式エラー [2E308]"},
            {"1E-400", "0", ""},
            {".", ".", "連続数書式エラー [.]"},
            {"+", "+", "連続数書式エラー [+]"},
            {"1E-", "1E-", "連続数書式エラー [1E-]"},
            {"-E5", "-E5", "連続数書式エラー [-E5]"},
            {"12a", "12A", "不適切文字 [12A]"},
            {"１２ａ", "12A", "不適切文字 [12A]"},
        });
}

// A mantissa or exponent of 400 digits overflows a double. Overflow is a format error, while
// underflow quietly becomes "0". Magnitude is judged on the whole value, so huge + "E-300" is
// 1E400 × 1E-300 and gives "1E+100".
TEST(ValidateValue, ContinuousBeyondADoubleIsAFormatErrorNotZero) {
  const std::string huge = "1" + std::string(400, '0');
  const std::string tiny = "0." + std::string(400, '0') + "1";
  const std::string hugeExponent = "1E" + std::string(400, '9');
  const std::string cases[][3] = {
      {huge, huge, "連続数書式エラー [" + huge + "]"},
      {"-" + huge, "-" + huge, "連続数書式エラー [-" + huge + "]"},
      {huge + "E5", huge + "E5", "連続数書式エラー [" + huge + "E5]"},
      {hugeExponent, hugeExponent, "連続数書式エラー [" + hugeExponent + "]"},
      {tiny, "0", ""},  // too small to hold is zero
      {"1E-" + std::string(400, '9'), "0", ""},
      {"1" + std::string(300, '0'), "1E+300", ""},
      {huge + "E-300", "1E+100", ""},  // only the whole value has to fit
  };
  // This item has three codes and no bound values assigned, so only the number format is at stake.
  const ItemDef item = MakeItem(ItemType::Continuous, 3);
  for (const auto& c : cases) {
    std::string value = c[0];
    // Only the first 20 characters are streamed, because the full inputs run to hundreds of
    // digits.
    EXPECT_EQ(ValidateValue(item, value), c[2]) << c[0].substr(0, 20);
    EXPECT_EQ(value, c[1]) << c[0].substr(0, 20);
  }
}

// For a Date item, the missing and not-applicable texts are accepted after trimming. A text that
// merely starts with one of them goes through the normal check and fails on the character filter.
// An empty value is accepted.
TEST(ValidateValue, NotApplicableAndMissingPassWhateverTheType) {
  Check(MakeItem(ItemType::Date, 0, "不明", "非該当"),
        {
            {"非該当", "非該当", ""},
            {"不明", "不明", ""},
            {" 不明 ", "不明", ""},
            {"非該当x", "非該当X", "不適切文字 [非該当X]"},
            {"", "", ""},
        });
  // Compared exactly: a full-width "９９" is not the missing text "99" until
  // the filter has made it half-width.
  Check(MakeItem(ItemType::SaFixed, 3, "99"), {{"９９", "99", ""}, {"099", "99", ""}});
}

// Leading zeros are dropped and full-width digits folded, and the result must name a code from 1
// to NCode. A 22-digit zero-padded 1 is therefore accepted, while twenty nines are refused as an
// unlisted code rather than as an overflow. A point or a sign is refused as a character.
TEST(ValidateValue, SaFixed) {
  Check(MakeItem(ItemType::SaFixed, 3),
        {
            {"02", "2", ""},
            {"３", "3", ""},
            {"0", "0", "指定外コード [0]"},
            {"4", "4", "指定外コード [4]"},
            {"0000000000000000000001", "1", ""},
            {"99999999999999999999", "99999999999999999999", "指定外コード [99999999999999999999]"},
            {"1.", "1.", "不適切文字 [1.]"},
            {"-1", "-1", "不適切文字 [-1]"},
        });
  // With NCode 0 there is no code limit: any whole number passes once its leading zeros are
  // removed.
  Check(MakeItem(ItemType::SaFixed, 0), {{"007", "7", ""}, {"12345", "12345", ""}});
}

// Code values are compared after trimming, so " 男 " matches "男". The input itself is not width- or
// case-folded: "01" stays "01", and neither "a" nor "Ａ" matches the code "A". An item with no
// codes accepts any text, including half-width kana and spaces.
TEST(ValidateValue, SaFreeComparesTrimmedCodesAndSkipsTheFilter) {
  ItemDef d = MakeItem(ItemType::SaFree);
  d.NCode = 3;
  d.Code(1).CodeValue = "A";
  d.Code(2).CodeValue = " 男 ";
  d.Code(3).CodeValue = "01";
  Check(d, {
               {"A", "A", ""},
               {"男", "男", ""},
               {"01", "01", ""},
               {"1", "1", "指定外コード [1]"},
               {"a", "a", "指定外コード [a]"},
               {"Ａ", "Ａ", "指定外コード [Ａ]"},
           });
  Check(MakeItem(ItemType::SaFree), {{"ｱｲｳ 何でも", "ｱｲｳ 何でも", ""}});
}

// Codes 1..NCode may be separated by a comma, point, slash or ideographic comma. Output is sorted,
// with each consecutive run written as a range, so "4,5" becomes "4-5" while "1,5" stays. An open
// range end is filled with 1 or NCode ("-2" gives "1-2", "-" gives "1-5"), and a reversed range is
// swapped. Duplicates, overlaps, empty elements, codes out of range and "1-2-3" are refused.
TEST(ValidateValue, MaNumeric) {
  Check(MakeItem(ItemType::MaNumeric, 5),
        {
            {"5", "5", ""},
            {"1,5", "1,5", ""},
            {"4,5", "4-5", ""},
            {"-2", "1-2", ""},
            {"4-", "4-5", ""},
            {"-", "1-5", ""},
            {"3-1", "1-3", ""},
            {"1.3/5", "1,3,5", ""},
            {"１、２", "1-2", ""},
            {"2ｰ3", "2-3", ""},
            {"", "", ""},
            {"1,1", "1,1", "MA数値書式エラー [1,1]"},
            {"1-3,2", "1-3,2", "MA数値書式エラー [1-3,2]"},
            {"6", "6", "MA数値書式エラー [6]"},
            {"0", "0", "MA数値書式エラー [0]"},
            {"1,,2", "1,,2", "MA数値書式エラー [1,,2]"},
            {",1", ",1", "MA数値書式エラー [,1]"},
            {"1,", "1,", "MA数値書式エラー [1,]"},
            {"1-2-3", "1-2-3", "MA数値書式エラー [1-2-3]"},
            {"1-6", "1-6", "MA数値書式エラー [1-6]"},
            {"1a", "1A", "不適切文字 [1A]"},
        });
  // With ten codes, "9,10,3" gives "3,9-10". This shows the sort is numeric rather than textual,
  // and that a run of only two codes is still written as a range.
  Check(MakeItem(ItemType::MaNumeric, 10),
        {{"7,2-4,1", "1-4,7", ""}, {"9,10,3", "3,9-10", ""}, {"10,8,6", "6,8,10", ""}});
}

// Spaces are removed and full-width digits folded. "121" fails on length against four codes, and
// "1213" fails on the character 3. The refused texts show further folding: "￥" becomes a
// backslash, katakana and Japanese punctuation become half-width forms, and voicing marks become
// separate half-width marks.
TEST(ValidateValue, MaMarkKeepsCodePageCharactersInItsMessage) {
  Check(MakeItem(ItemType::MaMark, 4),
        {
            {"1212", "1212", ""},
            {"１２１２", "1212", ""},
            {"12 12", "1212", ""},
            {"121", "121", "MA書式エラー [121]"},
            {"1213", "1213", "不適切文字 [1213]"},
            {"○×", "○×", "不適切文字 [○×]"},
            {"￥1", "\\1", "不適切文字 [\\1]"},
            {"ｱイ、。ー", "ｱｲ､｡ｰ", "不適切文字 [ｱｲ､｡ｰ]"},
            {"ガ゛゜「・」", "ｶﾞﾞﾟ｢･｣", "不適切文字 [ｶﾞﾞﾟ｢･｣]"},
            {"ヶ〜“ぁ", "ヶ~“ぁ", "不適切文字 [ヶ~“ぁ]"},  // 〜 is ～, whose half-width form is ~
        });
}

// What the input method or another program writes under another code point
// than CP932 holds it is taken in the form CP932 holds; a character no data
// file can hold is refused when it is entered, whatever the item's type.
TEST(ValidateValue, CodePageVariantsAreFoldedAndOtherCharactersRefused) {
  // Code-page variants such as the wave dash and em dash are replaced by the forms listed, and the
  // value is trimmed. Characters from the CP932 extensions pass unchanged. Emoji, Hangul and an
  // accented Latin letter are refused, and the message shows the already-folded text.
  Check(MakeItem(ItemType::Text),
        {
            {"〜−—‖¢£¬", "～－―∥￠￡￢", ""},
            {" 10〜20 ", "10～20", ""},
            {"①髙﨑ｱ", "①髙﨑ｱ", ""},  // the extensions of CP932 are kept
            {"x😀", "x😀", "不適切文字 [x😀]"},
            {"한글", "한글", "不適切文字 [한글]"},
            {"〜é", "～é", "不適切文字 [～é]"},
        });
  // An SaFree item skips the width filter yet still folds code-page variants before comparing, so
  // the typed "〜" matches the code "～".
  ItemDef free = MakeItem(ItemType::SaFree);
  free.NCode = 1;
  free.Code(1).CodeValue = "～";
  Check(free, {{"〜", "～", ""}, {"😀", "😀", "不適切文字 [😀]"}});
  // The minus-sign variant "−" is folded to "-" before number parsing, so "−5" passes. For a Time
  // item it gives a negative time.
  Check(MakeItem(ItemType::Continuous, 3), {{"−5", "-5", ""}, {"5😀", "5😀", "不適切文字 [5😀]"}});
  Check(MakeItem(ItemType::Time, 3), {{"−12:30", "-12:30:00", ""}});

  // Texts that enter the grid without the value check.
  struct Raw {
    std::string in, out, error;
  } raws[] = {{"〜—", "～―", ""}, {"ok", "ok", ""}, {"a\u00e9", "a\u00e9", "不適切文字 [a\u00e9]"}};
  for (Raw& r : raws) {
    std::string v = r.in;
    EXPECT_EQ(CheckCodePage(v), r.error) << r.in;
    EXPECT_EQ(v, r.out) << r.in;
  }
}

// Separators "/", "." and "-" are accepted, as are eight-digit forms and the six-digit "050304",
// which gives 2005/03/04. The year is padded to four digits, and a longer year keeps its last
// four, so "12345" becomes "2345". "0/0/0" is accepted. February 29 follows the century rule: 2000
// passes and 1900 fails.
TEST(ValidateValue, Date) {
  Check(MakeItem(ItemType::Date),
        {
            {"2000/2/29", "2000/02/29", ""},
            {"2004.4.3", "2004/04/03", ""},
            {"2004-4-3", "2004/04/03", ""},
            {"２００４年", "2004年", "不適切文字 [2004年]"},
            {"20040403", "2004/04/03", ""},
            {"050304", "2005/03/04", ""},
            {"0/0/0", "0000/00/00", ""},
            {"20/1/5", "0020/01/05", ""},
            {"12345/1/5", "2345/01/05", ""},
            {"2004/12/31", "2004/12/31", ""},
            {"1900/2/29", "1900/2/29", "日付書式エラー [1900/2/29]"},
            {"2001/02/29", "2001/02/29", "日付書式エラー [2001/02/29]"},
            {"2004/4/31", "2004/4/31", "日付書式エラー [2004/4/31]"},
            {"2004/13/1", "2004/13/1", "日付書式エラー [2004/13/1]"},
            {"2004/1/32", "2004/1/32", "日付書式エラー [2004/1/32]"},
            {"2004/04", "2004/04", "日付書式エラー [2004/04]"},
            {"2004//4", "2004//4", "日付書式エラー [2004//4]"},
            {"/4/4", "/4/4", "日付書式エラー [/4/4]"},
            {"2004/4/", "2004/4/", "日付書式エラー [2004/4/]"},
            {"2004/4/4/4", "2004/4/4/4", "日付書式エラー [2004/4/4/4]"},
            {"2004043", "2004043", "日付書式エラー [2004043]"},
        });
}

// Hours run to 99 and may carry one sign; minutes and seconds run to 59. Four or six bare digits
// are split into pairs, and missing seconds become 00. ":", "." and the prolonged-sound mark act
// as separators, but "-" does not ("12-30" is refused).
TEST(ValidateValue, Time) {
  Check(MakeItem(ItemType::Time),
        {
            {"123456", "12:34:56", ""},
            {"1234", "12:34:00", ""},
            {"-123456", "-12:34:56", ""},
            {"-1234", "-12:34:00", ""},
            {"7:5", "07:05:00", ""},
            {"7.5.3", "07:05:03", ""},
            {"7ｰ5", "07:05:00", ""},
            {"99:59:59", "99:59:59", ""},
            {"12-30", "12-30", "時刻書式エラー [12-30]"},
            {"1:60", "1:60", "時刻書式エラー [1:60]"},
            {"100:00", "100:00", "時刻書式エラー [100:00]"},
            {"12345", "12345", "時刻書式エラー [12345]"},
            {":12", ":12", "時刻書式エラー [:12]"},
            {"1::2", "1::2", "時刻書式エラー [1::2]"},
            {"1:2:3:4", "1:2:3:4", "時刻書式エラー [1:2:3:4]"},
            {"--1234", "--1234", "時刻書式エラー [--1234]"},
        });
}

// Code(1) is an inclusive lower bound and Code(2) an exclusive upper one, and either may be set
// alone (with only an upper bound of 10, "-5000" passes). The rewritten value is what gets
// compared, so "1E3" is reported as 1000.
TEST(ValidateValue, RangeMaximumIsExclusive) {
  ItemDef c = MakeItem(ItemType::Continuous, 3);
  c.Code(1).CodeValue = "0";
  c.Code(2).CodeValue = "100";
  Check(c, {{"0", "0", ""}, {"99.9", "99.9", ""}, {"100", "100", "範囲外データ [100]"},
            {"-1", "-1", "範囲外データ [-1]"}, {"1E3", "1000", "範囲外データ [1000]"}});
  ItemDef ten = MakeItem(ItemType::Continuous, 3);
  ten.Code(2).CodeValue = "10";
  Check(ten, {{"10", "10", "範囲外データ [10]"}, {"9.99", "9.99", ""}, {"-5000", "-5000", ""}});
  // A bound that is not a number cannot be compared and is ignored.
  ItemDef bad = MakeItem(ItemType::Continuous, 3);
  bad.Code(1).CodeValue = "abc";
  Check(bad, {{"-5", "-5", ""}});

  // Dates and times are compared on their canonical forms: "2000/1/1" equals the lower bound and
  // passes, while "1:00" equals the exclusive upper bound and fails.
  ItemDef date = MakeItem(ItemType::Date, 3);
  date.Code(1).CodeValue = "2000/01/01";
  Check(date, {{"1999/12/31", "1999/12/31", "範囲外データ [1999/12/31]"}, {"2000/1/1", "2000/01/01", ""}});
  ItemDef time = MakeItem(ItemType::Time, 3);
  time.Code(2).CodeValue = "01:00:00";
  Check(time, {{"0:59:59", "00:59:59", ""}, {"1:00", "01:00:00", "範囲外データ [01:00:00]"}});
  // Text is compared as it stands, without case folding: "A" sorts below "B" and fails, "b"
  // passes, and the trimmed half-width "ｱ" sorts above "B".
  ItemDef text = MakeItem(ItemType::Text, 3);
  text.Code(1).CodeValue = "B";
  Check(text, {{"A", "A", "範囲外データ [A]"}, {"b", "b", ""}, {" ｱ ", "ｱ", ""}});
}

// Only indices 1 up to the table size minus one are checked here. Index 0, the size itself and
// anything beyond all return an empty message.
TEST(ValidateValue, ItemOutsideTheTableIsNotChecked) {
  std::vector<ItemDef> table(3, MakeItem(ItemType::SaFixed, 3));
  std::string v = "x";
  EXPECT_EQ(ValidateValue(table, v, 0), "");
  EXPECT_EQ(ValidateValue(table, v, 3), "");
  EXPECT_EQ(ValidateValue(table, v, 9999), "");
  EXPECT_EQ(ValidateValue(table, v, 2), "不適切文字 [X]");
}

// Signs apply to the whole time, so 10 s plus −30 s gives "-00:00:20", and 12 h plus −12 h gives
// an unsigned zero.
TEST(AddTimes, SumsSignedTimes) {
  struct {
    const char *a, *b, *sum;
  } cases[] = {
      {"00:59:30", "00:01:00", "01:00:30"},
      {"00:00:10", "-00:00:30", "-00:00:20"},
      {"-00:00:10", "-00:00:30", "-00:00:40"},
      {"99:59:59", "00:00:01", "00:00:00"},  // hours keep their last two digits
      {"12:00:00", "-12:00:00", "00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(AddTimes(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

// Spaces around separators are removed and an empty text is accepted. Unlike ValidateValue, a
// refused text keeps its original case ("1a" stays "1a") even though the message shows "1A".
TEST(NormalizeTimeText, AcceptsAndNormalises) {
  struct {
    const char *in, *out, *error;
  } cases[] = {
      {"0:0:30", "00:00:30", ""},
      {"0130", "01:30:00", ""},
      {"0030", "00:30:00", ""},
      {"1:5", "01:05:00", ""},
      {"１：０５", "01:05:00", ""},
      {" 1 . 5 ", "01:05:00", ""},
      {"1ｰ5", "01:05:00", ""},
      {"-0:30", "-00:30:00", ""},
      {"", "", ""},
      {"12345", "12345", "時刻書式エラー [12345]"},
      {"1:60:00", "1:60:00", "時刻書式エラー [1:60:00]"},
      {"1-2", "1-2", "時刻書式エラー [1-2]"},
      {":10", ":10", "時刻書式エラー [:10]"},
      {"1:2:3:4", "1:2:3:4", "時刻書式エラー [1:2:3:4]"},
      {"1a", "1a", "不適切文字 [1A]"},
  };
  for (const auto& c : cases) {
    std::string t = c.in;
    EXPECT_EQ(NormalizeTimeText(t), c.error) << c.in;
    EXPECT_EQ(t, c.out) << c.in;
  }
}

}  // namespace
}  // namespace talo

namespace talo {
namespace {

// Stored values are recognised as canonical without conversion; the result
// must be the one the full conversion gives for an equivalent typed form.
TEST(ValidateValue, StoredFormsAgreeWithTheFullConversion) {
  // Each case pairs a canonical stored form with a form of the same value that needs converting.
  // Invalid dates and times such as "2004/13/01" and "12:60:00" are included, so the two forms
  // must agree on refusal as well as on acceptance.
  struct {
    int type;
    const char* stored;
    const char* typed;  // the same value, typed so that it needs converting
  } cases[] = {
      {ItemType::Continuous, "0", "+0"},
      {ItemType::Continuous, "-0.5", "-.50"},
      {ItemType::Continuous, "165.3", "+165.30"},
      {ItemType::Continuous, "0.0001", "1E-4"},
      {ItemType::Continuous, "0.00001", "1E-5"},
      {ItemType::Continuous, "123456789012345", "+123456789012345"},
      {ItemType::Continuous, "100000000000000.5", "+100000000000000.5"},
      {ItemType::Continuous, "1000000000000000", "1E15"},
      {ItemType::Continuous, "0.123456789012345", "+0.123456789012345"},
      {ItemType::Continuous, "0.1234567890123456", "+0.1234567890123456"},
      {ItemType::Continuous, "007", "+7"},
      {ItemType::Date, "2004/04/03", "20040403"},
      {ItemType::Date, "2000/02/29", "20000229"},
      {ItemType::Date, "1900/02/29", "19000229"},
      {ItemType::Date, "0000/02/29", "00000229"},
      {ItemType::Date, "2004/13/01", "20041301"},
      {ItemType::Date, "2004/00/00", "20040000"},
      {ItemType::Time, "12:34:56", "123456"},
      {ItemType::Time, "-99:59:59", "-995959"},
      {ItemType::Time, "12:60:00", "126000"},
      {ItemType::SaFixed, "10", "010"},
  };
  for (const auto& c : cases) {
    ItemDef item;
    item.Type = c.type;
    std::string stored = c.stored, typed = c.typed;
    std::string e1 = ValidateValue(item, stored), e2 = ValidateValue(item, typed);
    // Acceptance must match first. The texts are compared only when both forms are accepted,
    // because a refused value may be left in its typed form.
    EXPECT_EQ(e1.empty(), e2.empty()) << c.stored << " / " << c.typed << ": " << e1 << " / " << e2;
    if (e1.empty() && e2.empty()) {
      EXPECT_EQ(stored, typed) << c.stored;
    }
  }
}

}  // namespace
}  // namespace talo

namespace talo {
namespace {

// The data check's screen accepts only what the full check accepts: items
// of every type, with codes, missing texts and ranges, against hand-picked
// values and many generated ones.
TEST(QuickAccept, NeverAcceptsWhatTheFullCheckRefuses) {
  // Every type from Text to Time is added both with codes and the missing and not-applicable texts
  // "9" and "*", and without them. MaMark gets three codes so that short digit strings can match
  // its length.
  std::vector<ItemDef> items;
  for (int type = ItemType::Text; type <= ItemType::Time; ++type) {
    items.push_back(MakeItem(type, type == ItemType::MaMark ? 3 : 5, "9", "*"));
    items.push_back(MakeItem(type, 0, "", ""));
  }
  // Adds items with range bounds in Code(1) and Code(2), including a padded bound, a non-numeric
  // bound and an empty side.
  auto ranged = [&](int type, const char* lo, const char* hi) {
    ItemDef d = MakeItem(type, 3, "-");
    d.Code(1).CodeValue = lo;
    d.Code(2).CodeValue = hi;
    items.push_back(d);
  };
  ranged(ItemType::Continuous, " 10 ", "20.5");
  ranged(ItemType::Continuous, "", "abc");
  ranged(ItemType::Date, "2020/01/01", "");
  ranged(ItemType::Time, "", "12:00:00");
  ranged(ItemType::Text, "b", "m");
  ItemDef free = MakeItem(ItemType::SaFree, 3, "欠損");
  free.Code(1).CodeValue = " A ";
  free.Code(2).CodeValue = "12";
  free.Code(3).CodeValue = "";
  items.push_back(free);
  items.push_back(MakeItem(ItemType::Text, 0, "〜"));  // a missing text the check folds
  items.push_back(MakeItem(ItemType::MaNumeric, 70, "9"));  // more codes than the screen marks on the stack

  // The hand-picked values sit on the edges the full check distinguishes: leap days, 60 minutes,
  // leading zeros, overlapping MA codes, codes above 64, folded characters and texts the code page
  // cannot hold.
  std::vector<std::string> values = {"1", "5", "6", "0", "01", "10", "1234567890", "9", "*", " 1", "1 ", "1.5",
                                     "-0", "-0.5", "0.0001", "0.00001", "15.", ".5", "1E5", "1e5", "123456789012345",
                                     "1234567890123456", "2024/02/29", "2023/02/29", "2024/13/01", "20240101",
                                     "12:34:56", "-12:34:56", "12:60:00", "24:00:00", "1,3", "1-3", "3-1", "1,1",
                                     "1-", "-5", ",", "121", "122", "12", "A", "a", "b", "m", "l", "欠損", "１", "〜", "～", "欠損〜", "😀",
                                     "￮", "−1", "¢", "64-70", "70,1", "71", "65,65"};
  // A linear congruential generator with a fixed seed produces the same 20000 strings on every
  // run.
  std::uint32_t seed = 12345;
  const std::string alphabet = "0123456789-,./:E 12";
  for (int n = 0; n < 20000; ++n) {
    std::string v;
    seed = seed * 1664525u + 1013904223u;
    // The top four bits, taken mod 11, give a length of 0 to 10, so empty strings are among the
    // inputs.
    const int length = static_cast<int>(seed >> 28) % 11;
    for (int k = 0; k < length; ++k) {
      seed = seed * 1664525u + 1013904223u;
      // The alphabet lists "1" and "2" twice, making them more frequent so that MaMark-like
      // strings turn up; it also includes separators, "E" and a space.
      v += alphabet[(seed >> 24) % alphabet.size()];
    }
    values.push_back(v);
  }
  // Counts screen acceptances. The final lower bound ensures the test is not passing merely
  // because the screen refuses nearly everything.
  int accepted = 0;
  for (const ItemDef& item : items) {
    // One screen is built per item and called as a function on each value.
    const QuickAccept quick(item);
    for (const std::string& v : values) {
      if (!quick(v)) continue;
      ++accepted;
      std::string copy = v;
      EXPECT_EQ(ValidateValue(item, copy), "") << "type " << item.Type << " '" << v << "'";
    }
  }
  EXPECT_GT(accepted, 1000);
}

// Each type's usual canonical value and the missing text "9" must pass the screen. The SaFree item
// is given no codes so that "x" is a valid value.
TEST(QuickAccept, TakesTheUsualFormsOfEveryType) {
  const std::pair<int, const char*> usual[] = {
      {ItemType::Text, "東京"},       {ItemType::Continuous, "165.3"}, {ItemType::SaFixed, "3"},
      {ItemType::MaNumeric, "1-3,5"}, {ItemType::MaMark, "12121"},     {ItemType::Date, "2024/05/01"},
      {ItemType::Time, "08:30:00"},   {ItemType::SaFree, "x"},
  };
  for (const auto& [type, value] : usual) {
    const ItemDef item = MakeItem(type, type == ItemType::SaFree ? 0 : 5, "9");
    EXPECT_TRUE(QuickAccept(item)(value)) << type << " " << value;
    EXPECT_TRUE(QuickAccept(item)("9")) << type;
  }
  // A 70-code MaNumeric item must still accept a list that reaches a code near its top.
  EXPECT_TRUE(QuickAccept(MakeItem(ItemType::MaNumeric, 70, "9"))("1-3,69"));
}

}  // namespace
}  // namespace talo
