#pragma once

#include <string>
#include <vector>

namespace Tessarin::CrossPromo {

class AdData;

// The offer as an ad object carries it: copied into every ad handed out and passed to the
// impression and click targets.
struct DisplayedAdInfo {
  std::string placementIdentifier;
  std::string creationId;
  std::string promotedAppId;
  std::string promotedAppName;
  std::vector<std::string> clickTrackingUrls;
  std::vector<std::string> impressionTrackingUrls;
  std::string promotedMediaType;
  std::string appStoreProductPageId;
  std::string alternativeClickUrl;
  std::string bundleId;
  std::string appStoreId;
  bool useDefaultPage = false;
  std::string storeUrl;
  std::string webUrl;
  std::string utmSource;
  // Whether a click of this ad has been tracked already: later clicks then send only the
  // tracking addresses that ask for a redirect. The ad sets it from its click dispatches.
  bool alreadyClicked = false;

  // The record of `adData` shown in `placement`.
  static DisplayedAdInfo FromAdData(const AdData& adData, const std::string& placement);

  // Every field in declaration order, for diagnostics: a list as "name [ a, b], ", any other
  // field as "name: value, ", an empty text as "(null)".
  std::string ToString() const;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("placementIdentifier", &DisplayedAdInfo::placementIdentifier);
    f.Field("creationId", &DisplayedAdInfo::creationId);
    f.Field("promotedAppId", &DisplayedAdInfo::promotedAppId);
    f.Field("promotedAppName", &DisplayedAdInfo::promotedAppName);
    f.Field("clickTrackingUrls", &DisplayedAdInfo::clickTrackingUrls);
    f.Field("impressionTrackingUrls", &DisplayedAdInfo::impressionTrackingUrls);
    f.Field("promotedMediaType", &DisplayedAdInfo::promotedMediaType);
    f.Field("appStoreProductPageId", &DisplayedAdInfo::appStoreProductPageId);
    f.Field("alternativeClickUrl", &DisplayedAdInfo::alternativeClickUrl);
    f.Field("bundleId", &DisplayedAdInfo::bundleId);
    f.Field("appStoreId", &DisplayedAdInfo::appStoreId);
    f.Field("useDefaultPage", &DisplayedAdInfo::useDefaultPage);
    f.Field("storeUrl", &DisplayedAdInfo::storeUrl);
    f.Field("webUrl", &DisplayedAdInfo::webUrl);
    f.Field("utmSource", &DisplayedAdInfo::utmSource);
    f.Field("alreadyClicked", &DisplayedAdInfo::alreadyClicked);
  }
};

}  // namespace Tessarin::CrossPromo
