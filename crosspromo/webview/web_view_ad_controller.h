#pragma once

#include <map>
#include <memory>
#include <string>

#include "crosspromo/service/ad_data.h"
#include "crosspromo/service/ad_queue.h"
#include "crosspromo/service/ad_unit_controller_base.h"
#include "crosspromo/service/cross_promo_service.h"
#include "crosspromo/service/displayed_ad_info.h"
#include "framework/logging/log.h"
#include "framework/utility/guid_text.h"

namespace Tessarin::CrossPromo {

// What the controllers of the web-view units share: the class's live instance (`controller`,
// set by Initialize and cleared by Deinitialize, through which Java's events are routed) and
// the map of live ads by identifier, which only the main thread touches. Self is the concrete
// controller, Ad its ad class.
template <class Self, class Ad>
class WebViewAdController : public AdUnitControllerBase {
 public:
  using AdUnitControllerBase::AdUnitControllerBase;

  // The initialised controller of this class; null before Initialize and after Deinitialize.
  static std::shared_ptr<Self> controller() { return Slot().lock(); }

  void Initialize() override { Slot() = std::static_pointer_cast<Self>(shared_from_this()); }
  void Deinitialize() override {
    if (Slot().lock().get() == this) Slot().reset();
  }

  // The live ad with the identifier, or null.
  std::shared_ptr<Ad> FindAd(const std::string& identifier) const {
    const auto found = ads_.find(identifier);
    return found == ads_.end() ? nullptr : found->second;
  }
  // How many ads are in the map (made and not yet closed or unloaded).
  std::size_t liveAdCount() const { return ads_.size(); }

 protected:
  // Log texts of the lookup; the rewarded controller reports each step, the others none.
  struct LookupMessages {
    const char* placement = nullptr;      // followed by the placement
    const char* noQueue = nullptr;        // {0}: placement
    const char* queueSize = nullptr;      // {0}: placement, {1}: offers
    const char* noReadyOffer = nullptr;   // {0}: placement
  };

  // A new ad of the placement's next offer whose host page and content are on the device,
  // kept in the map under a new GUID; null when none is ready.
  std::shared_ptr<Ad> MakeAdForPlacement(const std::string& placement, const LookupMessages& messages = {}) {
    if (!IsAvailable()) return nullptr;
    if (messages.placement) Log::Info(std::string(messages.placement) + placement);
    const std::shared_ptr<AdQueue> queue = GetQueue(placement);
    if (!queue) {
      if (messages.noQueue) Log::InfoFormat(messages.noQueue, placement);
      return nullptr;
    }
    if (messages.queueSize) Log::InfoFormat(messages.queueSize, placement, queue->Count());
    const std::shared_ptr<AdData> offer = queue->GetNextReadyQueueElement(true, true);
    if (!offer) {
      if (messages.noReadyOffer) Log::InfoFormat(messages.noReadyOffer, placement);
      return nullptr;
    }
    std::string identifier = Utility::NewGuidText();
    auto ad = std::make_shared<Ad>(SupportedAdUnit(), service().weak_from_this(), identifier, offer->localHostAssetUrl(),
                                   offer->localContentAssetUrl(), DisplayedAdInfo::FromAdData(*offer, placement));
    ads_[std::move(identifier)] = ad;
    return ad;
  }

  // Drops the ad from the map once it has closed or unloaded; an unknown identifier does nothing.
  void RemoveAd(const std::string& identifier) { ads_.erase(identifier); }

 private:
  static std::weak_ptr<Self>& Slot() {
    static std::weak_ptr<Self> slot;  // main thread only
    return slot;
  }

  std::map<std::string, std::shared_ptr<Ad>> ads_;  // identifier → ad; main thread only
};

}  // namespace Tessarin::CrossPromo
