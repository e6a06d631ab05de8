#pragma once
// The value check and canonical form of one value of one item.
#include <string>
#include <string_view>

#include <optional>
#include <vector>

#include "data/ItemTable.h"

namespace talo {

// Checks `value` against the definition `item` (a draft definition works as
// well as one of the table). Returns an empty text when the value is
// accepted, otherwise the error text ("範囲外データ [250]" ...). `value` comes
// back in its canonical form (as far as it got on error).
std::string ValidateValue(const ItemDef& item, std::string& value);

// The same for item `item` (1-based) of `table`; an item outside the table
// accepts anything.
std::string ValidateValue(const std::vector<ItemDef>& table, std::string& value, int item);

// The code-page step of a text that enters the grid without the value check
// (a replacement text, a pasted or imported cell): the characters written
// under another code point than CP932 holds them are folded (〜 -> ～ ...),
// and a character that a data file cannot hold at all gives
// "不適切文字 [value]". Empty when the text can be taken.
std::string CheckCodePage(std::string& value);

// The data check's screen of one item: it accepts at once the values that
// ValidateValue accepts as they stand in their usual form (a code, a plain
// decimal, a date as yyyy/mm/dd, a missing-value text, ...) and sends every
// other value on to ValidateValue. It never accepts a value ValidateValue
// refuses.
class QuickAccept {
 public:
  explicit QuickAccept(const ItemDef& item);
  // True when the value is surely accepted; false means "check it fully".
  bool operator()(std::string_view value) const;

 private:
  bool InRange(std::string_view value) const;

  const ItemDef* item_;
  std::string_view missing_, notAppl_;  // the second empty when the same as the first
  bool ranged_ = false;  // a range type with a minimum or a maximum
  std::string minText_, maxText_;
  std::optional<double> min_, max_;
  std::vector<std::string> codes_;  // SA free: the trimmed code values, sorted
};

// General number format of a continuous value: at most 15 significant
// digits, exponent form "1E+20" / "1E-05" for large and small magnitudes.
std::string GeneralNumber(double value);

// Sum of two canonical times ("00:59:30" + "00:01:00" = "01:00:30").
std::string AddTimes(std::string_view a, std::string_view b);

}  // namespace talo
