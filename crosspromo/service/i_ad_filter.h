#pragma once

#include "crosspromo/service/ad_filter_args.h"

namespace Tessarin::CrossPromo {

// Decides whether an offer may be shown on this device.
class IAdFilter {
 public:
  virtual ~IAdFilter() = default;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual bool CanShowAd(const AdFilterArgs& args) = 0;
};

}  // namespace Tessarin::CrossPromo
