#pragma once
// Reading text files and quoting their content within bounds: a file larger
// than its reader can use is refused unread, and a message quotes a short
// excerpt of a value, never a whole field.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Text.h"

namespace talo {

// The limit of ReadCp932File(path) without a limit of its own.
inline constexpr std::uint64_t kMaxTextFileBytes = 16ull << 20;

// Reads a whole text file as ReadCp932File does; a file larger than
// `maxBytes` is refused unread.
TextFile ReadCp932File(const std::string& path, std::uint64_t maxBytes);

// Reads the bytes of a whole file as they are (`text` holds them); a file
// larger than `maxBytes` is refused unread.
TextFile ReadFileBytes(const std::string& path, std::uint64_t maxBytes);

// At most the first `maxCodePoints` characters of a text, with "…" added
// when it was longer.
std::string Excerpt(std::string_view utf8, std::size_t maxCodePoints = 40);

}  // namespace talo
