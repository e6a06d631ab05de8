/*
 * Converts the resident page count, the second field of /proc/self/statm, to bytes using the
 * system page size.
 */
#include "BenchSupport.h"

#include <fstream>
#include <unistd.h>

namespace talo::bench {
std::size_t ResidentBytes() {
  std::ifstream in("/proc/self/statm");
  std::size_t size = 0, resident = 0;
  in >> size >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}
}  // namespace talo::bench
