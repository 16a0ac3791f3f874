#pragma once

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"

namespace Vexta {

// The device's country as an ISO 3166-1 alpha-2 code, from the alpha-3 code the device helper
// library gives. A component without state on the SDK's child object "DeviceRegionMechanism".
class DeviceRegionMechanism final : public engine::Behaviour {
 public:
  static constexpr const char* ObjectName = "DeviceRegionMechanism";

  // The device's country as an alpha-2 code; "" when the device gives none the table knows.
  // A failure of the Java side is a JavaException.
  std::string GetDeviceLocalization() const;
  // The alpha-2 code of an alpha-3 code of the table (in any letter case); "" for any other
  // text. Two rows keep older codes: "SCG" gives "CS" and "TAJ" gives "TJ".
  static std::string ConvertISO3ToISO2(std::string_view iso3);
};

}  // namespace Vexta
