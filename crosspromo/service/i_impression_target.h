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
  virtual int Priority() const = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual Utility::Task<bool> ExecuteImpression(AdUnit unit, DisplayedAdInfo info) = 0;
};

}  // namespace Tessarin::CrossPromo
