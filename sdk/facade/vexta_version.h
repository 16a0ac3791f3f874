#pragma once

namespace Vexta {

// The SDK's own version, as crash reports and the attribution's additional data carry it.
struct VEXTAVersion {
  static constexpr const char* Version = "1.55.1";
};

}  // namespace Vexta
