#include "editor/Validate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "data/TimeText.h"
#include "platform/Halfwidth.h"
#include "platform/Text.h"

namespace talo {
namespace {

constexpr std::string_view kBadChar = "不適切文字 [";
constexpr std::string_view kBadNumber = "連続数書式エラー [";
constexpr std::string_view kBadMaNumeric = "MA数値書式エラー [";
constexpr std::string_view kBadMaMark = "MA書式エラー [";
constexpr std::string_view kBadDate = "日付書式エラー [";
constexpr std::string_view kBadTime = "時刻書式エラー [";
constexpr std::string_view kOutOfRange = "範囲外データ [";
constexpr std::string_view kUnknownCode = "指定外コード [";

std::string Reject(std::string_view prefix, std::string_view value) {
  std::string e;
  e.reserve(prefix.size() + value.size() + 1);
  e += prefix;
  e += value;
  e += ']';
  return e;
}

// Missing, not applicable or empty: accepted as it stands.
bool IsMissingOrEmpty(const ItemDef& d, const std::string& v) {
  if (v.empty() || v == d.Missing) return true;
  return d.NotAppl != d.Missing && v == d.NotAppl;
}

constexpr char32_t kHalfComma = U'\uFF64';   // ､
constexpr char32_t kHalfStop = U'\uFF61';    // ｡
constexpr char32_t kHalfLong = U'\uFF70';    // ｰ

char32_t MapChar(int type, char32_t c) {
  switch (type) {
    case ItemType::Continuous:
      if (c == ',' || c == kHalfComma || c == kHalfStop) return '.';
      if (c == kHalfLong) return '-';
      if (c == 'D') return 'E';
      return c;
    case ItemType::MaNumeric:
      if (c == kHalfComma || c == kHalfStop || c == '.' || c == '/') return ',';
      if (c == kHalfLong) return '-';
      return c;
    case ItemType::Date:
      if (c == kHalfLong || c == '-' || c == '.' || c == ',' || c == ':' || c == kHalfComma ||
          c == kHalfStop)
        return '/';
      return c;
    case ItemType::Time:
      if (c == kHalfLong || c == '.' || c == ',' || c == '/' || c == kHalfComma || c == kHalfStop)
        return ':';
      return c;
    default:
      return c;
  }
}

bool Accepted(int type, char32_t c) {
  bool digit = c >= '0' && c <= '9';
  switch (type) {
    case ItemType::Continuous: return digit || c == '+' || c == '-' || c == 'E' || c == '.';
    case ItemType::SaFixed: return digit;
    case ItemType::MaNumeric: return digit || c == '-' || c == ',';
    case ItemType::MaMark: return c == '1' || c == '2';
    case ItemType::Date: return digit || c == '/';
    case ItemType::Time: return digit || c == '-' || c == ':';
    default: return true;
  }
}

// Converts, drops blanks, maps and tests each character. On success `value`
// holds the mapped ASCII characters; on failure the converted value.
bool FilterCharacters(int type, std::string& value) {
  // Plain ASCII, the usual case, needs no width folding: upper-case, map and
  // test in place.
  bool ascii = true;
  for (unsigned char c : value)
    if (c >= 0x80) ascii = false;
  if (ascii) {
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    for (char c : value) {
      if (c != ' ' && !Accepted(type, MapChar(type, static_cast<unsigned char>(upper(c))))) {
        for (char& u : value) u = upper(u);
        return false;
      }
    }
    std::size_t w = 0;
    for (char c : value)
      if (c != ' ') value[w++] = static_cast<char>(MapChar(type, static_cast<unsigned char>(upper(c))));
    value.resize(w);
    return true;
  }
  std::string converted = ToHalfwidthUpper(value);
  std::string out;
  out.reserve(converted.size());
  for (std::size_t i = 0; i < converted.size();) {
    char32_t c = NextCodePoint(converted, i);
    if (c == ' ') continue;
    c = MapChar(type, c);
    if (!Accepted(type, c)) {
      value = std::move(converted);
      return false;
    }
    out += static_cast<char>(c);
  }
  value = std::move(out);
  return true;
}

bool HasDigit(std::string_view s) {
  for (char c : s)
    if (c >= '0' && c <= '9') return true;
  return false;
}

// A sign may stand only first.
bool SignOnlyFirst(std::string_view s) {
  for (std::size_t i = 1; i < s.size(); ++i)
    if (s[i] == '+' || s[i] == '-') return false;
  return true;
}

// Whether a number text that a double cannot hold is too large (rather than
// too small). The two sides lie over 600 decimal orders apart, so the order
// of the first significant digit plus the exponent tells them apart.
bool TooLargeForDouble(std::string_view s) {
  std::size_t e = s.find_first_of("eE");
  std::string_view mantissa = s.substr(0, e);
  long digitsBeforePoint = 0, zerosAfterPoint = 0;
  bool afterPoint = false, found = false;
  for (char c : mantissa) {
    if (c == '.') {
      afterPoint = true;
    } else if (c >= '0' && c <= '9') {
      if (!found && c != '0') found = true;
      if (!afterPoint && found) ++digitsBeforePoint;
      if (afterPoint && !found) ++zerosAfterPoint;
    }
  }
  const long order = digitsBeforePoint > 0 ? digitsBeforePoint - 1 : -zerosAfterPoint - 1;
  long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view x = s.substr(e + 1);
    bool negative = !x.empty() && x.front() == '-';
    for (char c : x)
      if (c >= '0' && c <= '9') exponent = std::min(exponent * 10 + (c - '0'), 1'000'000L);
    if (negative) exponent = -exponent;
  }
  return order + exponent > 0;
}

// A number text as a double; too small to hold is zero, too large is no number.
std::optional<double> ParsePlain(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (p != s.data() + s.size()) return std::nullopt;
  // Out of range leaves v untouched, so the text decides which side it is.
  if (ec == std::errc::result_out_of_range) {
    if (TooLargeForDouble(s)) return std::nullopt;
    return 0.0;
  }
  if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

std::string GeneralNumber(double v) {
  if (v == 0) return "0";
  char buf[40];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
  if (ec != std::errc()) return "0";
  std::string s(buf, p);
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

namespace {

// Canonical form of a continuous value, or nullopt for a format error.
std::optional<std::string> CanonicalNumber(std::string_view v) {
  std::string_view mantissa = v, exponent;
  bool hasExponent = false;
  if (std::size_t e = v.find('E'); e != std::string_view::npos) {
    if (e == 0 || e + 1 == v.size()) return std::nullopt;
    mantissa = v.substr(0, e);
    exponent = v.substr(e + 1);
    hasExponent = true;
  }
  if (!SignOnlyFirst(mantissa) || mantissa.find('.') != mantissa.rfind('.') || !HasDigit(mantissa))
    return std::nullopt;
  if (hasExponent && (!SignOnlyFirst(exponent) || exponent.find_first_of("E.") != std::string_view::npos ||
                      !HasDigit(exponent)))
    return std::nullopt;
  if (!hasExponent) {
    auto m = ParsePlain(mantissa);
    if (!m) return std::nullopt;
    return GeneralNumber(*m);
  }
  // Without a "-" the exponent must leave a value a double can hold. That
  // test takes the logarithm of the mantissa, which a zero mantissa does
  // not have: "0E5" is a format error like the other non-numbers.
  if (exponent.front() != '-') {
    auto m = ParsePlain(mantissa);
    auto ex = ParsePlain(exponent);
    if (!m || !ex || *m == 0 || std::log10(std::fabs(*m)) + std::fabs(*ex) > 308) return std::nullopt;
  }
  std::string whole(mantissa.front() == '+' ? mantissa.substr(1) : mantissa);
  whole += 'e';
  whole += exponent.front() == '+' ? exponent.substr(1) : exponent;
  auto value = ParsePlain(whole);
  if (!value) return std::nullopt;
  return GeneralNumber(*value);
}

// Digits as a number, nullopt when empty or too long to be meaningful here.
std::optional<long> SmallNumber(std::string_view s) { return ParseDigits(s, 9); }

std::string StripLeadingZeros(std::string_view s) {
  while (s.size() > 1 && s.front() == '0') s.remove_prefix(1);
  return std::string(s);
}

// Marks the codes a multiple-answer numeric value names in `marked` (nCode
// + 1 entries, all false); false when the value is no list of codes, each
// named once.
bool MarkMaList(std::string_view v, int nCode, bool* marked) {
  auto inRange = [&](std::optional<long> n) { return n && *n >= 1 && *n <= nCode; };
  std::size_t start = 0;
  while (true) {
    std::size_t comma = v.find(',', start);
    std::string_view element = v.substr(start, comma == std::string_view::npos ? v.npos : comma - start);
    if (element.empty()) return false;
    std::size_t dash = element.find('-');
    if (dash == std::string_view::npos) {
      auto n = SmallNumber(element);
      if (!inRange(n) || marked[static_cast<std::size_t>(*n)]) return false;
      marked[static_cast<std::size_t>(*n)] = true;
    } else {
      std::string_view a = element.substr(0, dash), b = element.substr(dash + 1);
      if (b.find('-') != std::string_view::npos) return false;
      std::optional<long> from = a.empty() ? std::optional<long>(1) : SmallNumber(a);
      std::optional<long> to = b.empty() ? std::optional<long>(nCode) : SmallNumber(b);
      if (!inRange(from) || !inRange(to)) return false;
      if (*to < *from) std::swap(from, to);
      for (long k = *from; k <= *to; ++k) {
        if (marked[static_cast<std::size_t>(k)]) return false;
        marked[static_cast<std::size_t>(k)] = true;
      }
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return true;
}

// Canonical list of a multiple-answer numeric value ("7,2-4,1" -> "1-4,7").
std::optional<std::string> CanonicalMaList(std::string_view v, int nCode) {
  std::unique_ptr<bool[]> marked(new bool[static_cast<std::size_t>(std::max(nCode, 0)) + 1]());
  if (!MarkMaList(v, nCode, marked.get())) return std::nullopt;
  std::string out;
  for (int k = 1; k <= nCode;) {
    if (!marked[static_cast<std::size_t>(k)]) {
      ++k;
      continue;
    }
    int last = k;
    while (last + 1 <= nCode && marked[static_cast<std::size_t>(last) + 1]) ++last;
    if (!out.empty()) out += ',';
    out += std::to_string(k);
    if (last > k) out += '-' + std::to_string(last);
    k = last + 1;
  }
  return out;
}

std::string Pad2(long v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

// Year mod 400 of a digit string of any length.
int YearMod400(std::string_view digits) {
  int r = 0;
  for (char c : digits) r = (r * 10 + (c - '0')) % 400;
  return r;
}

std::optional<std::string> CanonicalDate(std::string_view v) {
  std::string_view year, month, day;
  if (std::size_t s1 = v.find('/'); s1 != std::string_view::npos) {
    if (s1 == 0 || s1 + 1 == v.size()) return std::nullopt;
    std::string_view rest = v.substr(s1 + 1);
    std::size_t s2 = rest.find('/');
    if (s2 == std::string_view::npos || s2 == 0 || s2 + 1 == rest.size()) return std::nullopt;
    std::string_view last = rest.substr(s2 + 1);
    if (last.find('/') != std::string_view::npos) return std::nullopt;
    year = v.substr(0, s1);
    month = rest.substr(0, s2);
    day = last;
  } else if (v.size() == 8) {
    year = v.substr(0, 4), month = v.substr(4, 2), day = v.substr(6, 2);
  } else if (v.size() == 6) {
    year = v.substr(0, 2), month = v.substr(2, 2), day = v.substr(4, 2);
  } else {
    return std::nullopt;
  }
  auto m = SmallNumber(month), d = SmallNumber(day);
  if (!m || !d || *m > 12 || *d > 31) return std::nullopt;
  std::string y = StripLeadingZeros(year);
  if (v.size() == 6 && v.find('/') == std::string_view::npos) y = "20" + std::string(year);
  int mod = YearMod400(y);
  bool leap = (mod % 4 == 0 && mod % 100 != 0) || mod == 0;
  if ((*m == 4 || *m == 6 || *m == 9 || *m == 11) && *d > 30) return std::nullopt;
  if (*m == 2 && *d > (leap ? 29 : 28)) return std::nullopt;
  if (y.size() < 4) y.insert(0, 4 - y.size(), '0');
  y = y.substr(y.size() - 4);
  return y + "/" + Pad2(*m) + "/" + Pad2(*d);
}

// The forms the editor stores are already canonical; recognising them
// spares the data check the conversions (it visits millions of cells).

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A plain decimal that the general number format writes unchanged: no "+",
// no leading or trailing zeros, at most 15 significant digits, and a
// magnitude that is written without exponent (below 1E+15, at least 1E-4).
bool IsCanonicalDecimal(std::string_view v) {
  const std::size_t n = v.size();
  std::size_t i = n > 0 && v[0] == '-' ? 1 : 0;
  const std::size_t wholeBegin = i;
  while (i < n && IsDigit(v[i])) ++i;
  const std::size_t whole = i - wholeBegin;
  if (whole == 0 || whole > 15) return false;
  const char first = v[wholeBegin];
  if (i == n) return first != '0' || (whole == 1 && wholeBegin == 0);
  if (v[i] != '.') return false;
  const std::size_t fracBegin = ++i;
  while (i < n && IsDigit(v[i])) ++i;
  const std::size_t frac = n - fracBegin;
  if (i != n || frac == 0 || v[n - 1] == '0') return false;
  if (first == '0') {
    if (whole != 1) return false;
    std::size_t zeros = 0;
    while (v[fracBegin + zeros] == '0') ++zeros;  // the last digit is no zero
    return zeros <= 3 && frac - zeros <= 15;
  }
  return whole + frac <= 15;
}

int TwoDigits(std::string_view v, std::size_t at) { return (v[at] - '0') * 10 + (v[at + 1] - '0'); }

// "yyyy/mm/dd" with a possible date.
bool IsCanonicalDate(std::string_view v) {
  if (v.size() != 10 || v[4] != '/' || v[7] != '/') return false;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (!IsDigit(v[i])) return false;
  int year = TwoDigits(v, 0) * 100 + TwoDigits(v, 2), month = TwoDigits(v, 5), day = TwoDigits(v, 8);
  if (month > 12 || day > 31) return false;
  if ((month == 4 || month == 6 || month == 9 || month == 11) && day > 30) return false;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month != 2 || day <= (leap ? 29 : 28);
}

// "hh:mm:ss" or "-hh:mm:ss" with minutes and seconds below 60.
bool IsCanonicalTime(std::string_view v) {
  if (!v.empty() && v.front() == '-') v.remove_prefix(1);
  if (v.size() != 8 || v[2] != ':' || v[5] != ':') return false;
  for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
    if (!IsDigit(v[i])) return false;
  return v[3] <= '5' && v[6] <= '5';
}

// Range check of the range types; the maximum is exclusive.
bool OutOfRange(const ItemDef& d, const std::string& value) {
  const std::string_view minText = TrimView(d.MinValue()), maxText = TrimView(d.MaxValue());
  if (minText.empty() && maxText.empty()) return false;
  if (d.Type == ItemType::Continuous) {
    auto v = ParseDouble(value);
    if (!v) return false;
    if (auto lo = ParseDouble(minText); lo && *v < *lo) return true;
    if (auto hi = ParseDouble(maxText); hi && *v >= *hi) return true;
    return false;
  }
  if (!minText.empty() && value < minText) return true;
  if (!maxText.empty() && value >= maxText) return true;
  return false;
}

}  // namespace

std::string ValidateValue(const std::vector<ItemDef>& table, std::string& value, int item) {
  if (item < 1 || item >= static_cast<int>(table.size())) return {};
  return ValidateValue(table[static_cast<std::size_t>(item)], value);
}

std::string ValidateValue(const ItemDef& d, std::string& value) {
  if (!value.empty() && (value.front() == ' ' || value.back() == ' ')) value = Trim(value);
  if (HasCp932Variant(value)) value = FoldCp932Variants(value);
  if (IsMissingOrEmpty(d, value)) return {};

  const int type = d.Type;
  if (type != ItemType::Text && type != ItemType::SaFree) {
    if (!FilterCharacters(type, value)) return Reject(kBadChar, value);
    if (IsMissingOrEmpty(d, value)) return {};
  } else if (!FitsCp932(value)) {
    // Only what a data file can hold is taken in (the other types keep
    // ASCII characters only).
    return Reject(kBadChar, value);
  }

  switch (type) {
    case ItemType::Continuous: {
      if (IsCanonicalDecimal(value)) break;
      auto c = CanonicalNumber(value);
      if (!c) return Reject(kBadNumber, value);
      value = std::move(*c);
      break;
    }
    case ItemType::SaFixed:
      if (value.size() > 1 && value.front() == '0') value = StripLeadingZeros(value);
      break;
    case ItemType::MaNumeric: {
      auto c = CanonicalMaList(value, d.NCode);
      if (!c) return Reject(kBadMaNumeric, value);
      value = std::move(*c);
      break;
    }
    case ItemType::MaMark:
      if (static_cast<int>(value.size()) != d.NCode) return Reject(kBadMaMark, value);
      break;
    case ItemType::Date: {
      if (IsCanonicalDate(value)) break;
      auto c = CanonicalDate(value);
      if (!c) return Reject(kBadDate, value);
      value = std::move(*c);
      break;
    }
    case ItemType::Time: {
      if (IsCanonicalTime(value)) break;
      auto c = CanonicalTime(value);
      if (!c) return Reject(kBadTime, value);
      value = std::move(*c);
      break;
    }
    default:
      break;
  }
  if (IsMissingOrEmpty(d, value)) return {};

  if (IsRangeType(type)) {
    if (OutOfRange(d, value)) return Reject(kOutOfRange, value);
  } else if (type == ItemType::SaFixed && d.NCode > 0) {
    auto n = SmallNumber(value);
    if (!n || *n < 1 || *n > d.NCode) return Reject(kUnknownCode, value);
  } else if (type == ItemType::SaFree && d.NCode > 0) {
    const std::string v = Trim(value);
    bool found = false;
    for (int k = 1; k <= d.NCode && !found; ++k) found = Trim(d.Code(k).CodeValue) == v;
    if (!found) return Reject(kUnknownCode, value);
  }
  return {};
}

std::string CheckCodePage(std::string& value) {
  if (HasCp932Variant(value)) value = FoldCp932Variants(value);
  if (!FitsCp932(value)) return Reject(kBadChar, value);
  return {};
}

QuickAccept::QuickAccept(const ItemDef& item)
    : item_(&item), missing_(item.Missing), notAppl_(item.NotAppl == item.Missing ? std::string_view() : item.NotAppl) {
  if (IsRangeType(item.Type)) {
    minText_ = std::string(TrimView(item.MinValue()));
    maxText_ = std::string(TrimView(item.MaxValue()));
    ranged_ = !minText_.empty() || !maxText_.empty();
    min_ = ParseDouble(minText_);
    max_ = ParseDouble(maxText_);
  }
  if (item.Type == ItemType::SaFree && item.NCode > 0) {
    for (int k = 1; k <= item.NCode; ++k) codes_.push_back(Trim(item.Code(k).CodeValue));
    std::sort(codes_.begin(), codes_.end());
  }
}

// The range check of OutOfRange on a value already in its canonical form.
bool QuickAccept::InRange(std::string_view value) const {
  if (!ranged_) return true;
  if (item_->Type == ItemType::Continuous) {
    auto v = ParseDouble(value);
    if (!v) return true;
    if (min_ && *v < *min_) return false;
    if (max_ && *v >= *max_) return false;
    return true;
  }
  if (!minText_.empty() && value < minText_) return false;
  if (!maxText_.empty() && value >= maxText_) return false;
  return true;
}

namespace {

// The screen marks the codes of a multiple-answer value on the stack up to
// this many codes.
constexpr int kStackMarks = 64;

}  // namespace

bool QuickAccept::operator()(std::string_view v) const {
  const ItemDef& d = *item_;
  if (v.empty()) return true;
  // Blanks at either end are trimmed by the full check.
  if (v.front() == ' ' || v.back() == ' ') return false;
  // Characters under another code point than CP932 holds them are folded
  // by the full check first (the other types' usual forms are ASCII).
  // Compared by the first byte first: most values differ there.
  auto same = [&v](std::string_view t) { return v.size() == t.size() && v[0] == t[0] && v == t; };
  if (same(missing_) || same(notAppl_)) return !HasCp932Variant(v);
  switch (d.Type) {
    case ItemType::Text: return FitsCp932AsWritten(v) && InRange(v);
    case ItemType::Continuous: return IsCanonicalDecimal(v) && InRange(v);
    case ItemType::SaFixed: {
      // Digits without a leading zero stay as they are.
      if (v.front() == '0' || v.size() > 9) return false;
      long n = 0;
      for (char c : v) {
        if (!IsDigit(c)) return false;
        n = n * 10 + (c - '0');
      }
      return d.NCode <= 0 || n <= d.NCode;
    }
    case ItemType::SaFree:
      return FitsCp932AsWritten(v) && (d.NCode <= 0 || std::binary_search(codes_.begin(), codes_.end(), v));
    case ItemType::MaNumeric: {
      // Digits, commas and dashes pass the character filter unchanged.
      for (char c : v)
        if (!IsDigit(c) && c != ',' && c != '-') return false;
      bool marks[kStackMarks + 1] = {};
      return d.NCode <= kStackMarks ? MarkMaList(v, d.NCode, marks) : CanonicalMaList(v, d.NCode).has_value();
    }
    case ItemType::MaMark:
      if (static_cast<int>(v.size()) != d.NCode) return false;
      for (char c : v)
        if (c != '1' && c != '2') return false;
      return true;
    case ItemType::Date: return IsCanonicalDate(v) && InRange(v);
    case ItemType::Time: return IsCanonicalTime(v) && InRange(v);
    default: return false;
  }
}

std::string AddTimes(std::string_view a, std::string_view b) {
  long total = SignedSeconds(a) + SignedSeconds(b);
  return TimeFromSeconds(total);
}

}  // namespace talo
