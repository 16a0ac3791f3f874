#include "crosspromo/service/ad_unit_controllers.h"

#include "crosspromo/webview/banner_controller.h"
#include "crosspromo/webview/interstitial_controller.h"
#include "crosspromo/webview/rewarded_controller.h"

namespace Tessarin::CrossPromo {

AdUnitControllers CreateAdUnitControllers(CrossPromoService& service) {
  AdUnitControllers controllers;
  controllers.interstitial = std::make_shared<InterstitialController>(service);
  controllers.banner = std::make_shared<BannerController>(service);
  controllers.rewarded = std::make_shared<RewardedController>(service);
  return controllers;
}

}  // namespace Tessarin::CrossPromo
