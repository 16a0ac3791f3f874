#pragma once

// Fixtures of the cross-promotion service shared by its tests and benchmarks: a controller of
// any unit that hands out plain ad objects, a waterfall source the configuration can name, and
// offers. Header-only: whoever includes it links the crosspromo library.

#include <memory>
#include <string>
#include <vector>

#include "crosspromo/service/ad_data.h"
#include "crosspromo/service/ad_queue.h"
#include "crosspromo/service/ad_unit_controller_base.h"
#include "crosspromo/service/ad_unit_controllers.h"
#include "crosspromo/service/cross_promo_service.h"
#include "crosspromo/service/i_ad.h"
#include "crosspromo/service/i_waterfalls_source.h"
#include "framework/utility/type_registry.h"

namespace crosspromo_fixtures {

using namespace Tessarin::CrossPromo;

// An ad object that only carries the offer it was made from.
class FixtureAd : public IAd {
 public:
  FixtureAd(std::shared_ptr<AdData> offer, DisplayedAdInfo info) : offer(std::move(offer)), info(std::move(info)) {}

  engine::Event<>& Shown() override { return shown_; }
  engine::Event<>& Hidden() override { return hidden_; }
  engine::Event<>& ShowFailed() override { return showFailed_; }
  engine::Event<>& Clicked() override { return clicked_; }
  void Show() override { shown_.Invoke(); }
  void Click() override { clicked_.Invoke(); }
  void Hide() override { hidden_.Invoke(); }
  void Destroy() override {}
  void Impress() override {}

  std::shared_ptr<AdData> offer;
  DisplayedAdInfo info;

 private:
  engine::Event<> shown_, hidden_, showFailed_, clicked_;
};

// The controller of any unit: it hands out FixtureAds for ready offers, optionally requiring
// a host page, and counts its starts and stops.
class FixtureController final : public AdUnitControllerBase {
 public:
  FixtureController(CrossPromoService& service, AdUnit unit, bool requireHostContent)
      : AdUnitControllerBase(service), unit_(unit), requireHostContent_(requireHostContent) {}

  AdUnit SupportedAdUnit() const override { return unit_; }
  void Initialize() override {
    ++initializations;
    serviceInitializedAtStart = service().IsInitialized();
  }
  void Deinitialize() override { ++deinitializations; }
  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override {
    if (!IsAvailable()) return nullptr;
    const std::shared_ptr<AdQueue> queue = GetQueue(placement);
    if (!queue) return nullptr;
    std::shared_ptr<AdData> offer = queue->GetNextReadyQueueElement(requireHostContent_, true);
    if (!offer) return nullptr;
    DisplayedAdInfo info = DisplayedAdInfo::FromAdData(*offer, placement);
    return std::make_shared<FixtureAd>(std::move(offer), std::move(info));
  }

  int initializations = 0;
  int deinitializations = 0;
  bool serviceInitializedAtStart = false;  // whether the service already said so when this started

 private:
  AdUnit unit_;
  bool requireHostContent_;
};

// A FixtureController for every unit; the web-view units require a host page, as theirs do.
inline AdUnitControllers FixtureControllers(CrossPromoService& service) {
  AdUnitControllers controllers;
  controllers.embeddedSquare = std::make_shared<FixtureController>(service, AdUnit::EmbeddedSquare, false);
  controllers.interstitial = std::make_shared<FixtureController>(service, AdUnit::Interstitial, true);
  controllers.banner = std::make_shared<FixtureController>(service, AdUnit::Banner, true);
  controllers.rewarded = std::make_shared<FixtureController>(service, AdUnit::Rewarded, true);
  controllers.moreGames = std::make_shared<FixtureController>(service, AdUnit::MoreGames, false);
  controllers.interactiveIcons = std::make_shared<FixtureController>(service, AdUnit::InteractiveIcon, false);
  return controllers;
}

inline constexpr AdUnit kAllUnits[] = {AdUnit::EmbeddedSquare, AdUnit::Banner,    AdUnit::Interstitial,
                                       AdUnit::Rewarded,       AdUnit::MoreGames, AdUnit::InteractiveIcon};

inline FixtureController& ControllerOf(CrossPromoService& service, AdUnit unit) {
  return static_cast<FixtureController&>(*service.GetAdUnitController(unit));
}

// A source the configuration names by FullName; it keeps the controller provider it was given.
class FixtureWaterfallSource final : public IWaterfallsSource {
 public:
  static constexpr const char* FullName = "CrossPromoFixtures.FixtureWaterfallSource";

  void Initialize(AdControllerProvider provider) override {
    getAdController = std::move(provider);
    ++initializations;
  }
  void Deinitialize() override {
    getAdController = nullptr;
    ++deinitializations;
  }
  Tessarin::Utility::Task<std::shared_ptr<IAdSignature>> GetSkAdNetworkSignatureAsync(const std::string&, AdUnit,
                                                                                      std::uint16_t) override {
    return Tessarin::Utility::Task<std::shared_ptr<IAdSignature>>::FromResult(nullptr);
  }

  // Hands `entries` to the unit's controller, as a source does when its offers arrive.
  void Deliver(AdUnit unit, const std::vector<WaterfallEntry>& entries) const {
    getAdController(unit)->SetWaterfallsData(entries);
  }

  AdControllerProvider getAdController;
  int initializations = 0;
  int deinitializations = 0;
};

inline void RegisterFixtureTypes(Tessarin::TypeRegistry& registry) {
  registry.Register<FixtureWaterfallSource>(FixtureWaterfallSource::FullName).Bases<IWaterfallsSource>();
}

// An offer of `placement` whose content (and host page, when given) are at the addresses.
inline WaterfallEntry Offer(const std::string& id, const std::string& contentUrl, const std::string& hostUrl = {},
                            const std::string& placement = "default") {
  WaterfallEntry entry;
  entry.internalId = id;
  entry.bundleId = id;
  entry.appStoreId = id;
  entry.displayName = "Game " + id;
  entry.targetPlacement = placement;
  entry.hostAssetUrl = hostUrl;
  entry.contentAssetsUrl = {{WaterfallEntry::VideoRole, contentUrl}};
  entry.creationId = contentUrl;
  entry.impressionUrls = {"https://tracking.example/impression/" + id};
  entry.clickUrls = {"https://tracking.example/click/" + id};
  return entry;
}

// Marks the files of the queue's offer at `position` as on the device.
inline void Arrive(AdQueue& queue, std::size_t position) {
  const std::shared_ptr<AdData> offer = queue.At(position);
  if (!offer->remoteContentAssetUrl.empty()) offer->SetLocalContentAssetUrl("/cache/" + offer->internalIdentifier + ".mp4");
  if (!offer->remoteHostAssetUrl.empty()) offer->SetLocalHostAssetUrl("/cache/" + offer->internalIdentifier + ".html");
}

}  // namespace crosspromo_fixtures
