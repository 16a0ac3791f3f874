#pragma once

#include <functional>
#include <memory>

#include "crosspromo/service/ad_unit.h"
#include "crosspromo/service/i_ad.h"

namespace Vexta {

// Where the pacing mechanisms take their cross-promotion ads from: `GetAd` of the
// cross-promotion service for a unit. Tests put a source of their own in its place. Main thread.
class CrossPromoAds {
 public:
  using Source = std::function<std::shared_ptr<Tessarin::CrossPromo::IAd>(Tessarin::CrossPromo::AdUnit)>;

  // The next ad of `unit`; none when the service has none ready or is not there.
  static std::shared_ptr<Tessarin::CrossPromo::IAd> GetAd(Tessarin::CrossPromo::AdUnit unit);
  // Replaces the service as the source; an empty source restores it.
  static void SetSource(Source source);
};

}  // namespace Vexta
