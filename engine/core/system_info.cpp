#include "engine/core/system_info.h"

#include <unistd.h>

#include <atomic>

namespace engine {

namespace {

// -1: the machine's own.
std::atomic<int> reportedMemory{-1};

int MachineMemoryMegabytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

}  // namespace

int SystemInfo::systemMemorySize() {
  const int reported = reportedMemory.load();
  return reported >= 0 ? reported : MachineMemoryMegabytes();
}

void SystemInfo::SetSystemMemorySize(std::optional<int> megabytes) { reportedMemory = megabytes.value_or(-1); }

}  // namespace engine
