#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "crosspromo/service/ad_filter_args.h"
#include "crosspromo/service/waterfall_entry.h"

namespace Tessarin::CrossPromo {

// One offer inside a placement queue, made from a waterfall entry and shared by the queue and
// the asset requests that fetch its files. Everything but the two local paths is fixed at
// creation; the paths are written by the asset prefetch when a file arrives (on the main
// thread) and read on any thread, so they are guarded here. Readiness tests, which every
// availability check makes, read only two atomic flags.
class AdData {
 public:
  // The entry's fields; the content address is the one of the "video" role (empty when the
  // entry has none).
  static std::shared_ptr<AdData> FromWaterfallEntry(const WaterfallEntry& entry);

  AdData() = default;
  AdData(const AdData&) = delete;
  AdData& operator=(const AdData&) = delete;

  std::string internalIdentifier;
  std::string name;
  std::string remoteHostAssetUrl;
  std::string remoteContentAssetUrl;
  std::vector<std::string> impressionUrls;
  std::vector<std::string> clickUrls;
  std::string creationId;
  std::string mediaType;
  std::string appStoreProductPageId;
  std::string alternativeClickUrl;
  std::string bundleId;
  std::string appStoreId;
  bool useDefaultPage = false;
  std::string storeUrl;
  std::string webUrl;
  std::string utmSource;
  // What the queues ask the ad filter about this offer, made once.
  AdFilterArgs filterArgs;

  // The local files of the offer's host page and content, empty until downloaded; any thread, under
  // the offer's lock.
  std::string localContentAssetUrl() const;
  std::string localHostAssetUrl() const;
  void SetLocalContentAssetUrl(std::string path);
  void SetLocalHostAssetUrl(std::string path);

  // An asset without a remote address counts as ready; one with an address once its local
  // file is known.
  bool HostAssetReady() const {
    return remoteHostAssetUrl.empty() || hasLocalHost_.load(std::memory_order_acquire);
  }
  bool ContentAssetReady() const {
    return remoteContentAssetUrl.empty() || hasLocalContent_.load(std::memory_order_acquire);
  }
  bool AssetsReady() const { return HostAssetReady() && ContentAssetReady(); }

 private:
  mutable std::mutex pathsMutex_;
  std::string localContentAssetUrl_;  // guarded by pathsMutex_
  std::string localHostAssetUrl_;     // guarded by pathsMutex_
  std::atomic<bool> hasLocalContent_{false};  // whether the content path is set; written with it
  std::atomic<bool> hasLocalHost_{false};     // whether the host path is set; written with it
};

}  // namespace Tessarin::CrossPromo
