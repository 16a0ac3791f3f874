#pragma once

#include <map>
#include <string>

#include "crosspromo/more_games/cross_promo_analytics.h"
#include "crosspromo/more_games/cross_promo_click_target.h"

namespace Tessarin::CrossPromo {

// The more-games page as a source holds it: the host page's address and, by product id, where
// a tap leads and what is tracked.
struct MoreGamesClickInfos {
  std::string htmlUrl;
  std::map<std::string, CrossPromoClickTarget> clickTargets;
  std::map<std::string, CrossPromoAnalytics> analytics;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("htmlUrl", &MoreGamesClickInfos::htmlUrl);
    f.Field("clickTargets", &MoreGamesClickInfos::clickTargets);
    f.Field("analytics", &MoreGamesClickInfos::analytics);
  }
};

}  // namespace Tessarin::CrossPromo
