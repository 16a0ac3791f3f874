#pragma once

#include <optional>
#include <string>

namespace Tessarin::CrossPromo {

// Where a tap on one product of the more-games page leads, per store. On Android only the
// Google Play target's bundleId and utmSource are used.
struct CrossPromoAppStoreClickTarget {
  std::string url;
  bool useDefaultPage = false;
  std::string appleId;
  std::string productPageId;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("url", &CrossPromoAppStoreClickTarget::url);
    f.Field("useDefaultPage", &CrossPromoAppStoreClickTarget::useDefaultPage);
    f.Field("appleId", &CrossPromoAppStoreClickTarget::appleId);
    f.Field("productPageId", &CrossPromoAppStoreClickTarget::productPageId);
  }
};

// A product's web page (not used on Android).
struct CrossPromoWebTarget {
  std::string url;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("url", &CrossPromoWebTarget::url);
  }
};

// The Google Play product a tap opens, with the campaign source of its referrer.
struct CrossPromoGooglePlayTarget {
  std::string url;
  bool useDefaultPage = false;
  std::string bundleId;
  std::string utmSource;  // empty: the handler's default source

  template <class L>
  static void JsonFields(L& f) {
    f.Field("url", &CrossPromoGooglePlayTarget::url);
    f.Field("useDefaultPage", &CrossPromoGooglePlayTarget::useDefaultPage);
    f.Field("bundleId", &CrossPromoGooglePlayTarget::bundleId);
    f.Field("utmSource", &CrossPromoGooglePlayTarget::utmSource);
  }
};

// A product's targets per store; on Android a tap on a product without a Google Play target is
// logged as an error and not handled.
struct CrossPromoClickTarget {
  std::optional<CrossPromoAppStoreClickTarget> appStore;
  std::optional<CrossPromoWebTarget> web;
  std::optional<CrossPromoGooglePlayTarget> googlePlay;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("appStore", &CrossPromoClickTarget::appStore);
    f.Field("web", &CrossPromoClickTarget::web);
    f.Field("googlePlay", &CrossPromoClickTarget::googlePlay);
  }
};

}  // namespace Tessarin::CrossPromo
