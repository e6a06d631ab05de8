#include "platform/SecondCore.h"

#include <sched.h>

#include <atomic>
#include <cstdio>

namespace talo {
namespace {

std::atomic<SecondCoreUse> use{SecondCoreUse::WhenIdle};

int CoresForProcess() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return CPU_COUNT(&set);
}

// The tasks running on the machine now, this one included (the fourth
// field of /proc/loadavg, "running/all"); 0 when unknown.
int RunningTasks() {
  std::FILE* f = std::fopen("/proc/loadavg", "r");
  if (!f) return 0;
  double a = 0, b = 0, c = 0;
  int running = 0, all = 0;
  const int read = std::fscanf(f, "%lf %lf %lf %d/%d", &a, &b, &c, &running, &all);
  std::fclose(f);
  return read == 5 ? running : 0;
}

}  // namespace

void SetSecondCoreUse(SecondCoreUse u) { use.store(u, std::memory_order_relaxed); }

bool UseSecondCore() {
  switch (use.load(std::memory_order_relaxed)) {
    case SecondCoreUse::Always: return true;
    case SecondCoreUse::Never: return false;
    case SecondCoreUse::WhenIdle: break;
  }
  static const int cores = CoresForProcess();
  return cores > 1 && RunningTasks() < cores;
}

}  // namespace talo
