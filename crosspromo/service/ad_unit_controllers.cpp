#include "crosspromo/service/ad_unit_controllers.h"

#include "crosspromo/embedded_square/embedded_square_controller.h"
#include "crosspromo/interactive_icons/interactive_icons_controller.h"

namespace Tessarin::CrossPromo {

AdUnitControllers CreateAdUnitControllers(CrossPromoService& service) {
  AdUnitControllers controllers;
  controllers.embeddedSquare = std::make_shared<EmbeddedSquareController>(service);
  controllers.interactiveIcons = std::make_shared<InteractiveIconsController>(service);
  return controllers;
}

}  // namespace Tessarin::CrossPromo
