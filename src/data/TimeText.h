#pragma once
// Time texts "hh:mm:ss": the check and normalisation of a typed time (the
// KEMBO recording interval, time items) and the arithmetic of AddTimes.
#include <optional>
#include <string>
#include <string_view>

namespace talo {

// Returns an empty text when accepted (and `text` normalised), else the error.
std::string NormalizeTimeText(std::string& text);

// Canonical "hh:mm:ss" (with a leading "-" for a negative time) of a cleaned
// text of digits, ":" and "-": "h:m", "h:m:s", "hhmm" or "hhmmss"; nullopt
// when malformed or when hours exceed 99 or minutes or seconds exceed 59.
std::optional<std::string> CanonicalTime(std::string_view cleaned);

// Signed seconds of a canonical time (hours from the first two characters,
// minutes from the fourth and fifth, seconds from the last two).
long SignedSeconds(std::string_view canonical);
// "hh:mm:ss" of a signed number of seconds; hours beyond 99 keep their last
// two digits.
std::string TimeFromSeconds(long seconds);

}  // namespace talo
