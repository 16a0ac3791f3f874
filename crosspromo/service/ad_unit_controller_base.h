#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "crosspromo/service/ad_unit.h"
#include "crosspromo/service/i_ad_unit_controller.h"

namespace Tessarin::CrossPromo {

class AdQueue;
class CrossPromoService;

// The common controller of an ad unit: one AdQueue per placement, filled from the waterfall
// source's offers, whose files it starts prefetching. A concrete controller names its unit and
// makes the ad objects (GetAdForPlacement); the base hands out none.
//
// Offers are delivered on the main thread (a delivery from another thread is handed there):
// the new queues are built apart, swapped in whole, prefetched, and only then is IsAvailable
// published. The placement map is guarded by its own lock, taken only to find or swap queues.
class AdUnitControllerBase : public IAdUnitController, public std::enable_shared_from_this<AdUnitControllerBase> {
 public:
  static constexpr const char* MissingContentError =
      "[CP] Skipping offer {0} of placement {1}: it has no content address for \"video\".";

  // A controller of one unit of `service`, which outlives it.
  explicit AdUnitControllerBase(CrossPromoService& service) : service_(service) {}

  bool IsAvailable() const override { return isAvailable_.load(std::memory_order_acquire); }
  // True when offers have arrived, the placement has a queue and the queue has an offer whose
  // content is on the device (the host page is not required); same effects as a lookup.
  bool IsAdAvailableForPlacement(const std::string& placement) override;
  // An empty placement goes to the exceptions switch as an ArgumentNullException naming
  // "placement"; an unknown one does nothing.
  void AdvanceQueue(const std::string& placement) override;
  void Initialize() override {}
  void Deinitialize() override {}
  virtual AdUnit SupportedAdUnit() const = 0;
  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
  // Replaces every queue by the entries' offers, grouped by target placement in their order.
  // An entry without a "video" content address (or with an empty one) is logged and skipped.
  void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) override;

  // The placement's queue, or null.
  std::shared_ptr<AdQueue> GetQueue(const std::string& placement) const;

 protected:
  CrossPromoService& service() const { return service_; }

 private:
  void FillQueues(const std::vector<WaterfallEntry>& entries);

  CrossPromoService& service_;
  mutable std::mutex queuesMutex_;
  std::vector<std::shared_ptr<AdQueue>> placementQueues_;  // guarded by queuesMutex_; in order of appearance
  std::atomic<bool> isAvailable_{false};
};

}  // namespace Tessarin::CrossPromo
