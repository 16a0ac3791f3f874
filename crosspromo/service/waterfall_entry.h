#pragma once

#include <map>
#include <string>
#include <vector>

namespace Tessarin::CrossPromo {

// One offer as a waterfall source delivers it. An address or text the source does not have is
// empty: an absent value and an empty one mean the same everywhere in the service.
struct WaterfallEntry {
  // The content role every offer must have; its file is what makes an offer ready.
  static constexpr const char* VideoRole = "video";

  std::string internalId;       // the promoted app within the system
  std::string targetPlacement;  // the placement whose queue receives the offer
  std::string hostAssetUrl;     // the host page (HTML) that displays the content
  std::map<std::string, std::string> contentAssetsUrl;  // content addresses by role
  std::string displayName;
  std::string creationId;
  std::string mediaType;
  std::string appStoreProductPageId;
  std::string appStoreId;
  std::string alternativeClickUrl;  // opened instead of the click addresses
  std::string bundleId;             // the promoted app's package name
  bool useDefaultPage = false;      // open the store page rather than a web page on a click
  std::string storeUrl;
  std::string webUrl;
  std::string utmSource;  // campaign source appended to store links
  std::vector<std::string> impressionUrls;
  std::vector<std::string> clickUrls;
};

}  // namespace Tessarin::CrossPromo
