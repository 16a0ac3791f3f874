/*
 * Builds the concrete controller of each ad unit, bound to the one service passed in, and hands
 * them back as interface pointers, so callers need none of the display headers included here.
 */
#include "crosspromo/service/ad_unit_controllers.h"

#include "crosspromo/embedded_square/embedded_square_controller.h"
#include "crosspromo/interactive_icons/interactive_icons_controller.h"
#include "crosspromo/more_games/more_games_controller.h"
#include "crosspromo/webview/banner_controller.h"
#include "crosspromo/webview/interstitial_controller.h"
#include "crosspromo/webview/rewarded_controller.h"

namespace Tessarin::CrossPromo {

AdUnitControllers CreateAdUnitControllers(CrossPromoService& service) {
  AdUnitControllers controllers;
  controllers.embeddedSquare = std::make_shared<EmbeddedSquareController>(service);
  controllers.interactiveIcons = std::make_shared<InteractiveIconsController>(service);
  controllers.interstitial = std::make_shared<InterstitialController>(service);
  controllers.banner = std::make_shared<BannerController>(service);
  controllers.rewarded = std::make_shared<RewardedController>(service);
  // Held by its concrete type first, so that both fields can share this one object through their
  // different interfaces without a cast.
  auto moreGames = std::make_shared<MoreGamesController>(service);
  controllers.moreGames = moreGames;
  controllers.moreGamesPage = moreGames;
  return controllers;
}

}  // namespace Tessarin::CrossPromo
