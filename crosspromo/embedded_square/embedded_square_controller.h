#pragma once

#include <memory>
#include <string>

#include "crosspromo/service/ad_unit_controller_base.h"

namespace Tessarin::CrossPromo {

// The controller of the embedded square: a new EmbeddedSquare for the next offer of the
// placement whose video is on the device (no host page is needed). Handing out does not move
// the queue; the square's impression does. It keeps no list of the squares it made.
class EmbeddedSquareController final : public AdUnitControllerBase {
 public:
  using AdUnitControllerBase::AdUnitControllerBase;

  AdUnit SupportedAdUnit() const override { return AdUnit::EmbeddedSquare; }
  // Null before the unit's offers arrived, for a placement without a queue, or when no offer
  // is ready.
  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
};

}  // namespace Tessarin::CrossPromo
