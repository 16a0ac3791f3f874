#pragma once

#include <map>
#include <string>

#include "crosspromo/more_games/cross_promo_analytics.h"
#include "crosspromo/more_games/cross_promo_click_target.h"

namespace Tessarin::CrossPromo {

// What a more-games source feeds: the host page's address and, by product id, the page's click
// targets and tracking links.
class IMoreGamesController {
 public:
  virtual ~IMoreGamesController() = default;
  // Takes the host page's address and, by product id, the page's click targets and tracking links
  // (null: none).
  virtual void SetMoreGamesData(const std::string& contentUrl,
                                const std::map<std::string, CrossPromoClickTarget>* clickTargets,
                                const std::map<std::string, CrossPromoAnalytics>* analytics) = 0;
};

}  // namespace Tessarin::CrossPromo
