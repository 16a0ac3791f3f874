#pragma once

#include <memory>

namespace Tessarin::CrossPromo {

class CrossPromoService;
class IAdUnitController;
class IMoreGamesController;

// The controller of each ad unit, made with the service and living as long as it. A unit
// without a controller has no ads: GetAd gives none and IsAdAvailable false.
struct AdUnitControllers {
  std::shared_ptr<IAdUnitController> embeddedSquare;
  std::shared_ptr<IAdUnitController> interstitial;
  std::shared_ptr<IAdUnitController> banner;
  std::shared_ptr<IAdUnitController> rewarded;
  std::shared_ptr<IAdUnitController> moreGames;
  // The more-games controller again, as the page controller a more-games source is handed.
  std::shared_ptr<IMoreGamesController> moreGamesPage;
  std::shared_ptr<IAdUnitController> interactiveIcons;
};

// The controllers of the units this build shows. Each unit's controller comes with the code
// that displays its ads (web-view ads, the embedded square, interactive icons, the more-games
// page) and is made here, bound to `service`; a unit whose display code is not in the build
// is left without one.
AdUnitControllers CreateAdUnitControllers(CrossPromoService& service);

}  // namespace Tessarin::CrossPromo
