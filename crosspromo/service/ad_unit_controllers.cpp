#include "crosspromo/service/ad_unit_controllers.h"

#include "crosspromo/embedded_square/embedded_square_controller.h"

namespace Tessarin::CrossPromo {

AdUnitControllers CreateAdUnitControllers(CrossPromoService& service) {
  AdUnitControllers controllers;
  controllers.embeddedSquare = std::make_shared<EmbeddedSquareController>(service);
  return controllers;
}

}  // namespace Tessarin::CrossPromo
