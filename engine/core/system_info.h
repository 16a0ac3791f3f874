#pragma once

#include <optional>

namespace engine {

// What the device tells about its hardware.
class SystemInfo {
 public:
  // The device's system memory in megabytes: the machine's physical memory unless set.
  static int systemMemorySize();
  // Makes the device report `megabytes`; none goes back to the machine's own (tests).
  static void SetSystemMemorySize(std::optional<int> megabytes);
};

}  // namespace engine
