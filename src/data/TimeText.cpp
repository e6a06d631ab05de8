/*
 * Checks typed times and converts them to canonical "hh:mm:ss", and converts between that form and
 * signed seconds. NormalizeTimeText trims the text and makes it half-width upper-case. It then
 * maps separators to ':', refuses other characters and hands the cleaned text to CanonicalTime.
 * SignedSeconds reads a canonical text at fixed positions, and TimeFromSeconds writes one back.
 */
#include "data/TimeText.h"

#include <cstdlib>

#include "platform/Halfwidth.h"
#include "platform/Text.h"

namespace talo {
namespace {

std::optional<long> TimePart(std::string_view s) { return ParseDigits(s, 6); }

// Writes v modulo 100 as two digits: 123 gives "23" and 7 gives "07".
std::string LastTwoDigits(long v) {
  v %= 100;
  return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10);
}

// Two digits read from `s` at `pos`; missing or odd characters count 0.
long DigitsAt(std::string_view s, std::size_t pos) {
  long v = 0;
  for (std::size_t i = pos; i < pos + 2; ++i) {
    // A position past the end reads as '0', so a lone "5" gives 50; canonical texts always hold
    // both digits.
    char c = i < s.size() ? s[i] : '0';
    v = v * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
  }
  return v;
}

}  // namespace

std::optional<std::string> CanonicalTime(std::string_view v) {
  // A '-' anywhere after the first character is refused, so "1-2" fails and only one leading sign
  // is kept.
  if (v.find('-', 1) != std::string_view::npos) return std::nullopt;
  bool negative = !v.empty() && v.front() == '-';
  std::string_view body = negative ? v.substr(1) : v;
  std::string_view h, m, s = "0";
  if (std::size_t c1 = body.find(':'); c1 != std::string_view::npos) {
    // An empty hour or minute part is refused, as in ":30" or "12:".
    if (c1 == 0 || c1 + 1 == body.size()) return std::nullopt;
    std::string_view rest = body.substr(c1 + 1);
    std::size_t c2 = rest.find(':');
    h = body.substr(0, c1);
    // With one colon the seconds default to "0": "9:5" becomes "09:05:00".
    if (c2 == std::string_view::npos) {
      m = rest;
    } else {
      if (c2 == 0 || c2 + 1 == rest.size()) return std::nullopt;
      // A third colon is refused.
      if (rest.find(':', c2 + 1) != std::string_view::npos) return std::nullopt;
      m = rest.substr(0, c2);
      s = rest.substr(c2 + 1);
    }
  } else if (body.size() == 6) {
    h = body.substr(0, 2), m = body.substr(2, 2), s = body.substr(4, 2);
  } else if (body.size() == 4) {
    h = body.substr(0, 2), m = body.substr(2, 2);
  } else {
    return std::nullopt;
  }
  auto hh = TimePart(h), mm = TimePart(m), ss = TimePart(s);
  // Hours may reach 99, so "24:00" is accepted, while "9:60" is refused.
  if (!hh || !mm || !ss || *hh > 99 || *mm > 59 || *ss > 59) return std::nullopt;
  std::string out = negative ? "-" : "";
  out += LastTwoDigits(*hh) + ":" + LastTwoDigits(*mm) + ":" + LastTwoDigits(*ss);
  return out;
}

std::string NormalizeTimeText(std::string& text) {
  std::string t = Trim(text);
  // A blank entry is accepted and stored as an empty text.
  if (t.empty()) {
    text = t;
    return {};
  }
  std::string converted = ToHalfwidthUpper(t);
  std::string cleaned;
  for (std::size_t i = 0; i < converted.size();) {
    // Separators: ｰ . , / ､ ｡ (the half-width forms are three bytes each).
    std::string_view rest = std::string_view(converted).substr(i);
    if (rest.starts_with("ｰ") || rest.starts_with("､") || rest.starts_with("｡")) {
      cleaned += ':';
      i += 3;
      continue;
    }
    char c = converted[i];
    ++i;
    // Spaces are dropped, so "12 30" becomes "1230" and then "12:30:00".
    if (c == ' ') continue;
    if (c == '.' || c == ',' || c == '/') c = ':';
    if ((c >= '0' && c <= '9') || c == '-' || c == ':') {
      cleaned += c;
    } else {
      return "不適切文字 [" + converted + "]";
    }
  }
  auto canonical = CanonicalTime(cleaned);
  if (!canonical) return "時刻書式エラー [" + converted + "]";
  text = *canonical;
  return {};
}

long SignedSeconds(std::string_view t) {
  bool negative = !t.empty() && t.front() == '-';
  if (negative) t.remove_prefix(1);
  // For "-01:02:03" the parts are 1, 2 and 3, giving -(3600 + 120 + 3) = -3723.
  long total = DigitsAt(t, 0) * 3600 + DigitsAt(t, 3) * 60 + DigitsAt(t, t.size() >= 2 ? t.size() - 2 : 0);
  return negative ? -total : total;
}

// 3723 gives "01:02:03"; 360000 seconds is 100 hours and gives "00:00:00".
std::string TimeFromSeconds(long seconds) {
  long a = std::labs(seconds);
  std::string out = seconds < 0 ? "-" : "";
  out += LastTwoDigits(a / 3600) + ":" + LastTwoDigits(a % 3600 / 60) + ":" + LastTwoDigits(a % 60);
  return out;
}

}  // namespace talo
