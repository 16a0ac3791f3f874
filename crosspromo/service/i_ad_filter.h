#pragma once

#include "crosspromo/service/ad_filter_args.h"

namespace Tessarin::CrossPromo {

// Decides whether an offer may be shown on this device.
class IAdFilter {
 public:
  virtual ~IAdFilter() = default;
  // Set up when the service starts, released when it stops.
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  // Whether the offer described by `args` may be shown on this device.
  virtual bool CanShowAd(const AdFilterArgs& args) = 0;
};

}  // namespace Tessarin::CrossPromo
