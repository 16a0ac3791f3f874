#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Tessarin::CrossPromo {

// One tracking request: the address and its HTTP method ("GET" when empty).
struct CrossPromoAnalyticsItem {
  std::string uri;
  std::string method;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("uri", &CrossPromoAnalyticsItem::uri);
    f.Field("method", &CrossPromoAnalyticsItem::method);
  }
};

// The tracking requests of one product of the more-games page: those sent when it is tapped
// and those sent when the page shows it. A list may be absent.
struct CrossPromoAnalytics {
  std::optional<std::vector<CrossPromoAnalyticsItem>> onClick;
  std::optional<std::vector<CrossPromoAnalyticsItem>> onImpression;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("onClick", &CrossPromoAnalytics::onClick);
    f.Field("onImpression", &CrossPromoAnalytics::onImpression);
  }
};

}  // namespace Tessarin::CrossPromo
