/*
 * Builds the record an ad carries from the offer's data and the placement it is shown in, and
 * writes such a record out as one line of text. The record holds its own copies of the texts and
 * lists, so it does not depend on the offer's lifetime.
 */
#include "crosspromo/service/displayed_ad_info.h"

#include "crosspromo/service/ad_data.h"

namespace Tessarin::CrossPromo {

// Copies field by field, so a field added to the record has to be added here and in ToString as
// well. alreadyClicked has no source in the offer and keeps its default, false.
DisplayedAdInfo DisplayedAdInfo::FromAdData(const AdData& adData, const std::string& placement) {
  DisplayedAdInfo info;
  info.placementIdentifier = placement;
  info.creationId = adData.creationId;
  info.promotedAppId = adData.internalIdentifier;
  info.promotedAppName = adData.name;
  info.clickTrackingUrls = adData.clickUrls;
  info.impressionTrackingUrls = adData.impressionUrls;
  info.promotedMediaType = adData.mediaType;
  info.appStoreProductPageId = adData.appStoreProductPageId;
  info.alternativeClickUrl = adData.alternativeClickUrl;
  info.bundleId = adData.bundleId;
  info.appStoreId = adData.appStoreId;
  info.useDefaultPage = adData.useDefaultPage;
  info.storeUrl = adData.storeUrl;
  info.webUrl = adData.webUrl;
  info.utmSource = adData.utmSource;
  return info;
}

std::string DisplayedAdInfo::ToString() const {
  std::string text;
  auto textField = [&](const char* name, const std::string& value) {
    // An empty value is written as a marker, so it stands out from a missing field.
    text += std::string(name) + ": " + (value.empty() ? "(null)" : value) + ", ";
  };
  // The separator goes before each item but the first, so an empty list gives "clickTrackingUrls [
  // ], ".
  auto listField = [&](const char* name, const std::vector<std::string>& items) {
    text += std::string(name) + " [ ";
    for (std::size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + items[i];
    text += "], ";
  };
  textField("placementIdentifier", placementIdentifier);
  textField("creationId", creationId);
  textField("promotedAppId", promotedAppId);
  textField("promotedAppName", promotedAppName);
  listField("clickTrackingUrls", clickTrackingUrls);
  listField("impressionTrackingUrls", impressionTrackingUrls);
  textField("promotedMediaType", promotedMediaType);
  textField("appStoreProductPageId", appStoreProductPageId);
  textField("alternativeClickUrl", alternativeClickUrl);
  textField("bundleId", bundleId);
  textField("appStoreId", appStoreId);
  text += std::string("useDefaultPage: ") + (useDefaultPage ? "True" : "False") + ", ";
  textField("storeUrl", storeUrl);
  textField("webUrl", webUrl);
  textField("utmSource", utmSource);
  text += std::string("alreadyClicked: ") + (alreadyClicked ? "True" : "False") + ", ";
  // The text keeps the ", " that follows its last field.
  return text;
}

}  // namespace Tessarin::CrossPromo
