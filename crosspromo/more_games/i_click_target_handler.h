#pragma once

#include <string>

#include "crosspromo/more_games/cross_promo_analytics.h"
#include "crosspromo/more_games/cross_promo_click_target.h"
#include "framework/utility/task.h"

namespace Tessarin::CrossPromo {

// Carries out what the more-games page reports for one product: the tracking of its showing,
// and a tap (its tracking and the store page). The tasks complete when the requests have been
// answered; they never fault.
class IClickTargetHandler {
 public:
  virtual ~IClickTargetHandler() = default;
  // Sends the product's impression tracking links (a failed one is logged); false without links.
  virtual Utility::Task<bool> HandleImpressionTracking(CrossPromoAnalytics analytics, std::string productId) = 0;
  // Opens the product's store page and sends the tap's tracking links (a failed one is logged);
  // false, opening nothing, without a store target or links.
  virtual Utility::Task<bool> HandleClick(CrossPromoClickTarget clickTarget, CrossPromoAnalytics analytics,
                                          std::string productId) = 0;
};

}  // namespace Tessarin::CrossPromo
