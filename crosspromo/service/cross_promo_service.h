#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "crosspromo/service/ad_filter_args.h"
#include "crosspromo/service/ad_unit.h"
#include "crosspromo/service/ad_unit_controllers.h"
#include "crosspromo/service/cross_promo_config_node.h"
#include "crosspromo/service/displayed_ad_info.h"
#include "crosspromo/service/i_ad.h"
#include "crosspromo/service/i_click_target.h"
#include "framework/core/core_service_contract.h"
#include "framework/utility/task.h"

namespace Tessarin::CrossPromo {

class AssetsDownloadManager;
class IAdFilter;
class IAdUnitController;
class IImpressionTarget;
class IWaterfallsSource;

// The publisher's cross-promotion client: ads for its other games. A synchronous core service
// (it requires the asset service and starts after the consent, advertising-identifier and
// application-metadata services; its failure does not fail the core).
//
// At its start it reads the node "CrossPromo", creates the waterfall source the node names
// (a registered type that implements IWaterfallsSource) and every registered impression and
// click target (sorted by priority, highest first), and starts the filter, the unit controllers
// and the source, which later delivers each unit's offers to its controller. Callers then ask
// for short-lived ad objects of a unit (GetAd); an ad that is displayed or clicked comes back
// here for its impression and click dispatch over the targets.
//
// States: created (controllers, filter, download manager made) → node read → initialised
// (IsInitialized, set last, once everything has started) → deinitialised (node dropped). A
// start whose source cannot be created keeps its node: GetAd and IsAdAvailable still answer,
// with no ads. Without a node GetAd gives none and IsAdAvailable false.
//
// Threads: Initialize, Deinitialize, GetAd and IsAdAvailable run on the main thread; the
// dispatches may be entered on any thread and go on asynchronously. The service is always
// owned by a shared_ptr (the host makes it with make_shared).
class CrossPromoService final : public virtual ICoreService, public std::enable_shared_from_this<CrossPromoService> {
 public:
  static constexpr const char* FullName = "Tessarin.CrossPromo.CrossPromoService";
  static constexpr const char* InitializingMessage = "[CP] INITIALIZING";
  static constexpr const char* SourceNotSetError =
      "Could not initialize Cross-Promotion service. The waterfall source is not set!";
  static constexpr const char* SourceTypeError =
      "Could not initialize Cross-Promotion service. The waterfall source instance type is not assignable to "
      "IWaterfallsSource!";
  static constexpr const char* StartFailedError = "[CP] Could not initialize Cross-Promotion service.\n{0}";
  static constexpr const char* TargetFailedError = "[CP] Could not start the target {0}; it is skipped.\n{1}";
  static constexpr const char* NoMoreGamesMessage = "[CP] current waterfallSource does not support MoreGames";
  static constexpr const char* UnsupportedAdTypeError = "Unsupported ad type: {0}";
  static constexpr const char* ImpressionTargetError = "[cp] Error when processing impression.\n{0}";
  static constexpr const char* NoImpressionTargetWarning = "[cp] Could not find suitable target for impression!";
  static constexpr const char* ImpressionUnexpectedError = "[cp] Unexpected error while processing impression.\n {0}.";
  static constexpr const char* ClickTargetError = "[cp] Error when processing click.\n{0}";
  static constexpr const char* NoClickTargetWarning = "[cp] Could not find suitable target for invoking click!";
  static constexpr const char* ClickUnexpectedError = "[cp] Unexpected error while processing click.\n {0}.";

  using ControllersFactory = std::function<AdUnitControllers(CrossPromoService&)>;

  // With the controllers of the units this build shows (CreateAdUnitControllers).
  CrossPromoService();
  // With the controllers `createControllers` makes for this service.
  explicit CrossPromoService(const ControllersFactory& createControllers);
  ~CrossPromoService() override;
  CrossPromoService(const CrossPromoService&) = delete;
  CrossPromoService& operator=(const CrossPromoService&) = delete;

  bool IsInitialized() const override { return isInitialized_.load(std::memory_order_acquire); }
  // Never throws: a failed start is logged and leaves the service not initialised.
  void Initialize() override;
  // Stops the source (also when the start failed), then, when initialised, the targets, the
  // controllers, the filter and the waiting downloads, and drops the node.
  void Deinitialize() override;

  // A new ad of the unit for its default placement, or null (no node, no controller, no ready
  // offer). An undefined unit is an ArgumentOutOfRangeException naming "adUnit".
  std::shared_ptr<IAd> GetAd(AdUnit unit);
  std::shared_ptr<IAd> GetAd(AdUnit unit, const std::string& placement);
  // Whether GetAd would give an ad (false for an empty placement); it has a lookup's effects on
  // the placement's queue.
  bool IsAdAvailable(AdUnit unit);
  bool IsAdAvailable(AdUnit unit, const std::string& placement);

  // The typed forms: the unit of the ad class T (ConvertTypeToAdUnit), then as above; an ad of
  // another class gives none.
  template <class T>
  std::shared_ptr<T> GetAd() {
    return std::dynamic_pointer_cast<T>(GetAd(ConvertTypeToAdUnit(typeid(T))));
  }
  template <class T>
  std::shared_ptr<T> GetAd(const std::string& placement) {
    return std::dynamic_pointer_cast<T>(GetAd(ConvertTypeToAdUnit(typeid(T)), placement));
  }
  // `count` lookups for the default placement; each entry is the ad or null.
  template <class T>
  std::vector<std::shared_ptr<T>> GetAdsInBulk(int count) {
    const AdUnit unit = ConvertTypeToAdUnit(typeid(T));
    std::vector<std::shared_ptr<T>> ads;
    for (int i = 0; i < count; ++i) ads.push_back(std::dynamic_pointer_cast<T>(GetAd(unit)));
    return ads;
  }
  template <class T>
  bool IsAdAvailable() {
    return IsAdAvailable(ConvertTypeToAdUnit(typeid(T)));
  }
  template <class T>
  bool IsAdAvailable(const std::string& placement) {
    return IsAdAvailable(ConvertTypeToAdUnit(typeid(T)), placement);
  }

  // The unit's controller (null when the build has none); an undefined unit is an
  // ArgumentOutOfRangeException naming "adUnit".
  std::shared_ptr<IAdUnitController> GetAdUnitController(AdUnit unit) const;
  // The unit's record in the node, or null while there is no node; an undefined unit as above.
  const AdUnitConfiguration* GetAdUnitConfiguration(AdUnit unit) const;
  // The unit whose ad class is exactly `adClass` (by its registered full name; a subclass
  // matches nothing); any other class is an ArgumentException "Unsupported ad type: <class>".
  static AdUnit ConvertTypeToAdUnit(const std::type_info& adClass);

  // The filter's answer; false without a filter.
  bool CanShowAd(const AdFilterArgs& args) const;

  // Advances the placement's queue (when asked to) and offers the impression to the impression
  // targets, highest priority first, until one handles it; goes on asynchronously, and nothing
  // of it throws to the caller.
  void ExecuteImpression(AdUnit unit, const DisplayedAdInfo& info, bool doAdvanceQueue);
  // Offers the click to the click targets, highest priority first, until one handles it. The
  // result is handled when a target handled it, and tracked when any target that ran got the
  // click's tracking through. The queue does not move. Never faults.
  Utility::Task<ClickResult> ExecuteClickAsync(AdUnit unit, const DisplayedAdInfo& info);

  // The source of the offers (created from the configuration at the start, or set before it) and
  // the prefetch's download manager.
  const std::shared_ptr<IWaterfallsSource>& WaterfallsSource() const { return waterfallsSource_; }
  void SetWaterfallsSource(std::shared_ptr<IWaterfallsSource> source) { waterfallsSource_ = std::move(source); }
  CrossPromo::AssetsDownloadManager& AssetsDownloadManager() const { return *assetsDownloadManager_; }
  // The node read by the last start; null before it and after a stop.
  std::shared_ptr<const CrossPromoConfigNode> configNode() const { return configNode_; }
  std::vector<std::shared_ptr<IImpressionTarget>> impressionTargets() const;
  std::vector<std::shared_ptr<IClickTarget>> clickTargets() const;

 private:
  const std::shared_ptr<IAdUnitController>& ControllerOf(AdUnit unit) const;
  // Starts every registered concrete implementation of Target; one whose creation or start
  // throws is logged and skipped.
  template <class Target>
  static std::vector<std::shared_ptr<Target>> StartTargets();
  // Stops the targets, the controllers and the filter, in that order.
  void StopParts();

  AdUnitControllers controllers_;
  std::shared_ptr<IAdFilter> adFilter_;
  std::shared_ptr<CrossPromo::AssetsDownloadManager> assetsDownloadManager_;
  std::shared_ptr<IWaterfallsSource> waterfallsSource_;
  std::shared_ptr<CrossPromoConfigNode> configNode_;  // main thread only

  mutable std::mutex targetsMutex_;
  std::vector<std::shared_ptr<IImpressionTarget>> impressionTargets_;  // guarded by targetsMutex_
  std::vector<std::shared_ptr<IClickTarget>> clickTargets_;            // guarded by targetsMutex_

  std::atomic<bool> isInitialized_{false};  // set last by Initialize, cleared by Deinitialize
};

}  // namespace Tessarin::CrossPromo
