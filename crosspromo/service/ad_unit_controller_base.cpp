/*
 * Turns a delivered list of offers into one queue per placement and answers placement calls from
 * the set of queues swapped in last. A lookup copies the queue's shared pointer out under
 * queuesMutex_ and uses it after the lock is released. A queue replaced by a newer delivery
 * therefore stays alive until its last user lets go of it.
 */
#include "crosspromo/service/ad_unit_controller_base.h"

#include "crosspromo/service/ad_data.h"
#include "crosspromo/service/ad_queue.h"
#include "crosspromo/service/cross_promo_service.h"
#include "framework/logging/log.h"
#include "framework/utility/errors.h"
#include "framework/utility/exceptions.h"
#include "framework/utility/thread_utility.h"

namespace Tessarin::CrossPromo {

std::shared_ptr<AdQueue> AdUnitControllerBase::GetQueue(const std::string& placement) const {
  std::lock_guard lock(queuesMutex_);
  for (const std::shared_ptr<AdQueue>& queue : placementQueues_) {
    if (queue->placementId() == placement) return queue;
  }
  return nullptr;
}

bool AdUnitControllerBase::IsAdAvailableForPlacement(const std::string& placement) {
  if (!IsAvailable()) return false;
  const std::shared_ptr<AdQueue> queue = GetQueue(placement);
  return queue && queue->IsNextAdAvailable(false, true);
}

void AdUnitControllerBase::AdvanceQueue(const std::string& placement) {
  if (placement.empty()) {
    Utility::Exceptions::Throw(ArgumentNullException("placement"));
    return;
  }
  if (const std::shared_ptr<AdQueue> queue = GetQueue(placement)) queue->Advance();
}

std::shared_ptr<IAd> AdUnitControllerBase::GetAdForPlacement(const std::string&) { return nullptr; }

void AdUnitControllerBase::SetWaterfallsData(const std::vector<WaterfallEntry>& entries) {
  if (Utility::ThreadUtility::IsMainThread()) {
    FillQueues(entries);
    return;
  }
  // The entries are copied because the caller's list may be gone when the main thread gets to
  // them. A controller destroyed by then makes the task do nothing.
  Utility::ThreadUtility::ExecuteOnMainThread([weak = weak_from_this(), entries] {
    if (auto self = weak.lock()) self->FillQueues(entries);
  });
}

void AdUnitControllerBase::FillQueues(const std::vector<WaterfallEntry>& entries) {
  std::vector<std::shared_ptr<AdQueue>> queues;
  for (const WaterfallEntry& entry : entries) {
    const auto video = entry.contentAssetsUrl.find(WaterfallEntry::VideoRole);
    if (video == entry.contentAssetsUrl.end() || video->second.empty()) {
      Log::ErrorFormat(MissingContentError, entry.internalId, entry.targetPlacement);
      continue;
    }
    std::shared_ptr<AdQueue> queue;
    // Entries for placements A, B, A give two queues: A with the first and third offer, B with the
    // second.
    for (const std::shared_ptr<AdQueue>& existing : queues) {
      if (existing->placementId() == entry.targetPlacement) queue = existing;
    }
    if (!queue) queue = queues.emplace_back(std::make_shared<AdQueue>(entry.targetPlacement, service_));
    queue->Add(AdData::FromWaterfallEntry(entry));
  }
  // Keeps the queues reachable after the move below, so prefetching, which takes each queue's lock
  // and then the download manager's, runs without queuesMutex_.
  const std::vector<std::shared_ptr<AdQueue>> published = queues;
  {
    std::lock_guard lock(queuesMutex_);
    placementQueues_ = std::move(queues);
  }
  const AdUnitConfiguration* configuration = service_.GetAdUnitConfiguration(SupportedAdUnit());
  const int inAdvance =
      configuration ? configuration->adsDownloadedInAdvance : AdUnitConfiguration{}.adsDownloadedInAdvance;
  for (const std::shared_ptr<AdQueue>& queue : published) queue->StartDownloadingAssets(inAdvance);
  // Set last, so a thread that reads true also finds the queues in place; later deliveries leave
  // it true.
  isAvailable_.store(true, std::memory_order_release);
}

}  // namespace Tessarin::CrossPromo
