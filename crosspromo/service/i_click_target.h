#pragma once

#include "crosspromo/service/ad_unit.h"
#include "crosspromo/service/displayed_ad_info.h"
#include "framework/utility/task.h"

namespace Tessarin::CrossPromo {

// How a click went. `handled`: the target took the click (it opened a store or web page) and
// no lower target runs. `tracked`: the click's tracking requests reached their server, so later
// clicks of the ad need not send them again. The two are independent: a store page may open
// although its tracking request failed.
struct ClickResult {
  bool handled = false;
  bool tracked = false;
};

// Carries out the clicks of cross-promotion ads. The service creates every registered
// implementation without arguments and offers each click to them, highest Priority first,
// until one reports it handled.
class IClickTarget {
 public:
  virtual ~IClickTarget() = default;
  // The order among click targets: higher runs first.
  virtual int Priority() const = 0;
  // Set up when the service starts, released when it stops.
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  // Carries out the click of the ad `info` in `unit`: handled when this target dealt with it; never
  // faults.
  virtual Utility::Task<ClickResult> ExecuteClick(AdUnit unit, DisplayedAdInfo info) = 0;
};

}  // namespace Tessarin::CrossPromo
