#pragma once

#include "crosspromo/service/ad_unit.h"
#include "crosspromo/service/displayed_ad_info.h"
#include "framework/utility/task.h"

namespace Tessarin::CrossPromo {

// Reports the impressions of cross-promotion ads. The service creates every registered
// implementation without arguments and offers each impression to them, highest Priority first,
// until one completes with true (it handled the impression; no lower target runs).
class IImpressionTarget {
 public:
  virtual ~IImpressionTarget() = default;
  // The order among impression targets: higher runs first.
  virtual int Priority() const = 0;
  // Set up when the service starts, released when it stops.
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  // Reports the impression of the ad `info` in `unit`; true when this target handled it; never
  // faults.
  virtual Utility::Task<bool> ExecuteImpression(AdUnit unit, DisplayedAdInfo info) = 0;
};

}  // namespace Tessarin::CrossPromo
