#include "crosspromo/service/ad_data.h"

namespace Tessarin::CrossPromo {

std::shared_ptr<AdData> AdData::FromWaterfallEntry(const WaterfallEntry& entry) {
  auto shared = std::make_shared<AdData>();
  AdData& data = *shared;
  data.internalIdentifier = entry.internalId;
  data.name = entry.displayName;
  data.remoteHostAssetUrl = entry.hostAssetUrl;
  if (auto video = entry.contentAssetsUrl.find(WaterfallEntry::VideoRole); video != entry.contentAssetsUrl.end()) {
    data.remoteContentAssetUrl = video->second;
  }
  data.impressionUrls = entry.impressionUrls;
  data.clickUrls = entry.clickUrls;
  data.creationId = entry.creationId;
  data.mediaType = entry.mediaType;
  data.appStoreProductPageId = entry.appStoreProductPageId;
  data.alternativeClickUrl = entry.alternativeClickUrl;
  data.bundleId = entry.bundleId;
  data.appStoreId = entry.appStoreId;
  data.useDefaultPage = entry.useDefaultPage;
  data.storeUrl = entry.storeUrl;
  data.webUrl = entry.webUrl;
  data.utmSource = entry.utmSource;
  data.filterArgs = AdFilterArgs{entry.internalId, entry.internalId, {}, {}, entry.displayName};
  return shared;
}

std::string AdData::localContentAssetUrl() const {
  std::lock_guard lock(pathsMutex_);
  return localContentAssetUrl_;
}

std::string AdData::localHostAssetUrl() const {
  std::lock_guard lock(pathsMutex_);
  return localHostAssetUrl_;
}

void AdData::SetLocalContentAssetUrl(std::string path) {
  std::lock_guard lock(pathsMutex_);
  hasLocalContent_.store(!path.empty(), std::memory_order_release);
  localContentAssetUrl_ = std::move(path);
}

void AdData::SetLocalHostAssetUrl(std::string path) {
  std::lock_guard lock(pathsMutex_);
  hasLocalHost_.store(!path.empty(), std::memory_order_release);
  localHostAssetUrl_ = std::move(path);
}

}  // namespace Tessarin::CrossPromo
