#pragma once
// Helpers shared by the benchmarks.
#include <cstddef>

namespace talo::bench {
// Resident memory of this process in bytes (from /proc/self/statm).
std::size_t ResidentBytes();
}  // namespace talo::bench
