#pragma once
// Check and normalise an "hh:mm:ss" text (the KEMBO recording interval).
#include <string>

namespace talo {

// Returns an empty text when accepted (and `text` normalised), else the error.
std::string NormalizeTimeText(std::string& text);

}  // namespace talo
