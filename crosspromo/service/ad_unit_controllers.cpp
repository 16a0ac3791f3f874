#include "crosspromo/service/ad_unit_controllers.h"

namespace Tessarin::CrossPromo {

AdUnitControllers CreateAdUnitControllers(CrossPromoService&) {
  // No unit's display code is part of this build yet, so every unit is left without one.
  return {};
}

}  // namespace Tessarin::CrossPromo
