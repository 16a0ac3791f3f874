#include "crosspromo/service/ad_queue.h"

#include <algorithm>

#include "crosspromo/service/ad_data.h"
#include "crosspromo/service/assets_download_manager.h"
#include "crosspromo/service/cross_promo_service.h"
#include "framework/logging/log.h"

namespace Tessarin::CrossPromo {

AdQueue::AdQueue(std::string placementId, CrossPromoService& service)
    : placementId_(std::move(placementId)), service_(service) {}

void AdQueue::Add(std::shared_ptr<AdData> offer) {
  std::lock_guard lock(queueLock_);
  queue_.push_back(std::move(offer));
}

std::size_t AdQueue::Count() const {
  std::lock_guard lock(queueLock_);
  return queue_.size();
}

std::shared_ptr<AdData> AdQueue::At(std::size_t position) const {
  std::lock_guard lock(queueLock_);
  return position < queue_.size() ? queue_[position] : nullptr;
}

int AdQueue::currentAdIndex() const {
  std::lock_guard lock(queueLock_);
  return currentAdIndex_;
}

std::vector<int> AdQueue::notReadyElements() const {
  std::lock_guard lock(queueLock_);
  return notReadyElements_;
}

bool AdQueue::isAnyAdReady() const {
  std::lock_guard lock(queueLock_);
  return isAnyAdReady_;
}

AdQueue::Readiness AdQueue::Test(std::size_t position, bool requireHostContent, bool requireAssetContent,
                                  bool classify) const {
  const AdData& offer = *queue_[position];
  if (requireHostContent && offer.remoteHostAssetUrl.empty()) return Readiness::Unsuitable;
  if (requireAssetContent && offer.remoteContentAssetUrl.empty()) return Readiness::Unsuitable;
  const bool filesReady = offer.AssetsReady();
  if (!filesReady && !classify) return Readiness::FilesMissing;
  if (!service_.CanShowAd(offer.filterArgs)) return Readiness::Unsuitable;
  return filesReady ? Readiness::Ready : Readiness::FilesMissing;
}

bool AdQueue::IsListedNotReady(int position) const {
  return std::find(notReadyElements_.begin(), notReadyElements_.end(), position) != notReadyElements_.end();
}

std::shared_ptr<AdData> AdQueue::GetNextReadyQueueElement(bool requireHostContent, bool requireAssetContent) {
  std::lock_guard lock(queueLock_);
  const int count = static_cast<int>(queue_.size());
  for (int position = 0; position < count && !isAnyAdReady_; ++position) {
    isAnyAdReady_ = Test(position, requireHostContent, requireAssetContent, false) == Readiness::Ready;
  }
  if (!isAnyAdReady_) return nullptr;
  if (currentAdIndex_ >= count) currentAdIndex_ = 0;

  for (auto listed = notReadyElements_.begin(); listed != notReadyElements_.end(); ++listed) {
    if (Test(*listed, requireHostContent, requireAssetContent, false) == Readiness::Ready) {
      std::shared_ptr<AdData> offer = queue_[*listed];
      notReadyElements_.erase(listed);
      return offer;
    }
  }
  if (count == 0) return nullptr;

  for (int step = 0; step < count; ++step) {
    if (!IsListedNotReady(currentAdIndex_)) {
      const Readiness readiness = Test(currentAdIndex_, requireHostContent, requireAssetContent, true);
      if (readiness == Readiness::Ready) return queue_[currentAdIndex_];
      if (readiness == Readiness::FilesMissing) notReadyElements_.push_back(currentAdIndex_);
    }
    currentAdIndex_ = (currentAdIndex_ + 1) % count;
  }
  return nullptr;
}

std::shared_ptr<AdData> AdQueue::FindFirstReady(bool requireHostContent, bool requireAssetContent,
                                                const std::function<bool(const AdData&)>& accept) const {
  std::lock_guard lock(queueLock_);
  for (std::size_t position = 0; position < queue_.size(); ++position) {
    if (accept(*queue_[position]) &&
        Test(position, requireHostContent, requireAssetContent, true) == Readiness::Ready) {
      return queue_[position];
    }
  }
  return nullptr;
}

bool AdQueue::IsNextAdAvailable(bool requireHostContent, bool requireAssetContent) {
  return GetNextReadyQueueElement(requireHostContent, requireAssetContent) != nullptr;
}

void AdQueue::Advance() {
  {
    std::lock_guard lock(queueLock_);
    ++currentAdIndex_;
  }
  QueueNextAdForDownload();
}

void AdQueue::QueueNextAdForDownload() {
  std::lock_guard lock(queueLock_);
  AssetsDownloadManager& manager = service_.AssetsDownloadManager();
  for (const std::shared_ptr<AdData>& offer : queue_) {
    if (offer->AssetsReady() || !service_.CanShowAd(offer->filterArgs)) continue;
    bool queued = false;
    const std::string& content = offer->remoteContentAssetUrl;
    if (!offer->ContentAssetReady() && !manager.IsQueued(content) && !manager.HasFailed(content)) {
      manager.QueueAssetDownload(content, true, offer, PrefetchPriority);
      queued = true;
    }
    const std::string& host = offer->remoteHostAssetUrl;
    if (!offer->HostAssetReady() && !manager.IsQueued(host) && !manager.HasFailed(host)) {
      manager.QueueAssetDownload(host, false, offer, PrefetchPriority);
      return;
    }
    if (queued) return;
  }
}

void AdQueue::StartDownloadingAssets(int adsDownloadedInAdvance) {
  Log::InfoFormat(PrewarmMessage, placementId_);
  const int walks = std::min(adsDownloadedInAdvance, static_cast<int>(Count()));
  for (int walk = 0; walk < walks; ++walk) QueueNextAdForDownload();
}

}  // namespace Tessarin::CrossPromo
