#pragma once

#include <string>

namespace Tessarin::CrossPromo {

// What the ad filter is asked about one offer. The queues fill bundleId and numericId with the
// offer's internal identifier and name with its display name; the identifiers of the device
// stay empty.
struct AdFilterArgs {
  std::string bundleId;
  std::string numericId;
  std::string advertisingIdentifier;
  std::string idfv;
  std::string name;
};

}  // namespace Tessarin::CrossPromo
