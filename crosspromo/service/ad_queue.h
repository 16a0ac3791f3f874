#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Tessarin::CrossPromo {

class AdData;
class CrossPromoService;

// The offers of one placement, in the source's order, and which of them is handed out next.
//
// A lookup hands out the offer at the current index if it is ready (its files are on the
// device and the ad filter accepts it), else steps on, wrapping, for at most one round;
// offers it steps over because their files are missing are remembered and offered first once
// they are ready, without moving the index. Handing out never moves the index; Advance (after
// an impression) does. Until some offer has been found ready, a lookup only looks for one.
//
// Every field is guarded by the queue's lock. A prefetch walk calls the download manager while
// holding it (lock order: queue, then the manager's); nothing takes them the other way round.
class AdQueue {
 public:
  // The priority every prefetch walk asks for its files with.
  static constexpr int PrefetchPriority = 2;
  static constexpr const char* PrewarmMessage = "[CP] Starting assets prewarm for placement {0}";

  // An empty queue of `placementId`'s offers, prefetching through `service`'s download manager.
  AdQueue(std::string placementId, CrossPromoService& service);

  // The placement the queue serves.
  const std::string& placementId() const { return placementId_; }
  // Appends an offer (while the queue is being built, before anyone looks it up).
  void Add(std::shared_ptr<AdData> offer);
  std::size_t Count() const;
  std::shared_ptr<AdData> At(std::size_t position) const;

  // The offer to hand out next, or null. `requireHostContent` and `requireAssetContent` skip
  // offers without a remote host page or content address (without remembering them).
  std::shared_ptr<AdData> GetNextReadyQueueElement(bool requireHostContent, bool requireAssetContent);
  // The first offer in queue order that is ready (as above) and that `accept` takes, or null;
  // read under the queue's lock, with no effect on the queue.
  std::shared_ptr<AdData> FindFirstReady(bool requireHostContent, bool requireAssetContent,
                                         const std::function<bool(const AdData&)>& accept) const;
  // Whether GetNextReadyQueueElement gives an offer (with the same effects on the queue).
  bool IsNextAdAvailable(bool requireHostContent, bool requireAssetContent);
  // Moves the index one past the current offer (no wrap here: the next lookup wraps), then
  // runs one prefetch walk.
  void Advance();
  // One prefetch walk: from the first offer, asks the download manager for the missing files
  // of the first offer the filter accepts whose files are neither waiting nor failed, and ends
  // there (offers whose files all wait, or whose download failed, are passed).
  void QueueNextAdForDownload();
  // The first prefetch: min(adsDownloadedInAdvance, offers) walks.
  void StartDownloadingAssets(int adsDownloadedInAdvance);

  // Where the queue stands: the current offer's index, the offers not ready at the last lookup, and
  // whether any was ready; read under the queue's lock.
  int currentAdIndex() const;
  std::vector<int> notReadyElements() const;
  bool isAnyAdReady() const;

 private:
  enum class Readiness {
    Ready,
    Unsuitable,      // lacks a required remote address, or the filter rejects it
    FilesMissing,    // a file it needs is not on the device yet
  };

  // Without `classify`, an offer whose files are missing is reported as FilesMissing without
  // asking the filter: only the stepping pass, which records such offers, needs to know.
  Readiness Test(std::size_t position, bool requireHostContent, bool requireAssetContent, bool classify) const;
  bool IsListedNotReady(int position) const;

  const std::string placementId_;
  CrossPromoService& service_;

  mutable std::mutex queueLock_;
  std::vector<std::shared_ptr<AdData>> queue_;  // guarded by queueLock_
  int currentAdIndex_ = 0;                      // guarded by queueLock_
  std::vector<int> notReadyElements_;           // guarded by queueLock_; each position once, in the order found
  bool isAnyAdReady_ = false;                   // guarded by queueLock_; set once, never cleared
};

}  // namespace Tessarin::CrossPromo
