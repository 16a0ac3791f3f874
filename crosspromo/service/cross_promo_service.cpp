/*
 * Starts and stops the parts that bring in and show cross-promotion ads, and answers ad lookups by
 * passing them to the unit's controller. Initialize reads the node, creates the source, starts the
 * targets, filter and controllers, and connects the source to the controllers through a callback;
 * Deinitialize undoes this with the source first. Lookups need only the node and a controller, not
 * a completed start. Impressions and clicks run as coroutines over a copy of the target list, so a
 * stop can empty the shared lists while a dispatch is still waiting.
 */
#include "crosspromo/service/cross_promo_service.h"

#include <algorithm>
#include <exception>

#include "crosspromo/service/argument_out_of_range_exception.h"
#include "crosspromo/service/assets_download_manager.h"
#include "crosspromo/service/i_ad_unit_controller.h"
#include "crosspromo/service/i_impression_target.h"
#include "crosspromo/service/i_waterfalls_source.h"
#include "crosspromo/service/local_ad_filter.h"
#include "engine/core/debug.h"
#include "framework/core/config.h"
#include "framework/core/config_tools.h"
#include "framework/logging/log.h"
#include "framework/utility/composite_format.h"
#include "framework/utility/reflection_utility.h"

namespace Tessarin::CrossPromo {

namespace {

using Utility::ReflectionUtility;
using Utility::Task;

// The impression dispatch: the queue's advance happens before the first wait, so a dispatch
// entered on the main thread advances there.
Task<bool> DispatchImpression(std::shared_ptr<IAdUnitController> advancedController,
                              std::vector<std::shared_ptr<IImpressionTarget>> targets, AdUnit unit,
                              DisplayedAdInfo info) {
  // The caller drops this task, so an exception that left the coroutine would go unseen; it is
  // logged here instead.
  try {
    // A throw from the advance goes to the outer handler, so no target is then offered the
    // impression.
    if (advancedController) advancedController->AdvanceQueue(info.placementIdentifier);
    for (const std::shared_ptr<IImpressionTarget>& target : targets) {
      bool handled = false;
      try {
        const Task<bool> impression = target->ExecuteImpression(unit, info);
        // Targets run one after another: the next is asked only once this one has finished without
        // handling the impression.
        handled = co_await impression;
      } catch (const std::exception& error) {
        Log::WarningFormat(CrossPromoService::ImpressionTargetError, error);
        // A failing target counts as one that did not handle the impression, so lower priorities
        // still get their turn.
        continue;
      }
      if (handled) co_return true;
    }
    Log::Warning(CrossPromoService::NoImpressionTargetWarning);
  } catch (const std::exception& error) {
    Log::ErrorFormat(CrossPromoService::ImpressionUnexpectedError, error.what());
  }
  co_return false;
}

// All parameters are taken by value: the coroutine frame must own them, since the caller's
// references may be gone after the first wait.
Task<ClickResult> DispatchClick(std::vector<std::shared_ptr<IClickTarget>> targets, AdUnit unit, DisplayedAdInfo info) {
  ClickResult result;
  try {
    for (const std::shared_ptr<IClickTarget>& target : targets) {
      ClickResult outcome;
      try {
        const Task<ClickResult> click = target->ExecuteClick(unit, info);
        outcome = co_await click;
      } catch (const std::exception& error) {
        Log::WarningFormat(CrossPromoService::ClickTargetError, error);
        continue;
      }
      // Merged before the handled check, so the handling target's own tracking counts too. If the
      // first target gives tracked without handled and the second handled without tracked, the
      // result is both handled and tracked.
      result.tracked = result.tracked || outcome.tracked;
      if (outcome.handled) {
        result.handled = true;
        co_return result;
      }
    }
    // Reached only when no target handled the click; the result can still say tracked.
    Log::Warning(CrossPromoService::NoClickTargetWarning);
  } catch (const std::exception& error) {
    Log::ErrorFormat(CrossPromoService::ClickUnexpectedError, error.what());
  }
  co_return result;
}

}  // namespace

CrossPromoService::CrossPromoService() : CrossPromoService(CreateAdUnitControllers) {}

// The factory runs while the first member is being built, before the filter, the mutex and the
// shared ownership exist. It may keep the reference it gets but must not call the service through
// it. An empty factory leaves every unit without a controller.
CrossPromoService::CrossPromoService(const ControllersFactory& createControllers)
    : controllers_(createControllers ? createControllers(*this) : AdUnitControllers{}),
      adFilter_(std::make_shared<LocalAdFilter>()),
      assetsDownloadManager_(std::make_shared<CrossPromo::AssetsDownloadManager>()) {}

CrossPromoService::~CrossPromoService() = default;

template <class Target>
std::vector<std::shared_ptr<Target>> CrossPromoService::StartTargets() {
  std::vector<std::shared_ptr<Target>> targets;
  for (const TypeInfo* type : ReflectionUtility::GetInheritingTypes<Target>()) {
    try {
      std::shared_ptr<Target> target = ReflectionUtility::CreateInstance<Target>(*type);
      if (!target) continue;
      // Started before it joins the list, so a target that throws here is dropped and never gets a
      // Deinitialize from this service.
      target->Initialize();
      targets.push_back(std::move(target));
    } catch (const std::exception& error) {
      Log::ErrorFormat(TargetFailedError, type->fullName(), error);
    }
  }
  // Stable, so targets of equal priority keep the order in which the registry listed them:
  // priorities 5, 10, 5 become 10, first 5, second 5.
  std::stable_sort(targets.begin(), targets.end(),
                   [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
  return targets;
}

void CrossPromoService::Initialize() {
  engine::Debug::Log(InitializingMessage);
  configNode_ = Config::ConfigTools::LoadConfig()->GetDeserializedPropertyTree<CrossPromoConfigNode>(
      CrossPromoConfigNode::ConfigNodeKey);
  assetsDownloadManager_->SetMaximumActiveDownloads(configNode_->maximumConcurrentDownloads);
  if (configNode_->waterfallsSource.empty()) {
    Log::Error(SourceNotSetError);
    return;
  }
  waterfallsSource_ = ReflectionUtility::CreateInstance<IWaterfallsSource>(configNode_->waterfallsSource);
  if (!waterfallsSource_) {
    Log::Error(SourceTypeError);
    return;
  }

  // Started outside the lock, because targetsMutex_ is not recursive and a target that asked for
  // the target lists while starting would deadlock.
  auto impressionTargets = StartTargets<IImpressionTarget>();
  auto clickTargets = StartTargets<IClickTarget>();
  {
    std::lock_guard lock(targetsMutex_);
    impressionTargets_ = std::move(impressionTargets);
    clickTargets_ = std::move(clickTargets);
  }
  try {
    adFilter_->Initialize();
    // The more-games controller's own start only makes it the live page controller, which is
    // what the service has to do for it.
    for (const auto* controller : {&controllers_.embeddedSquare, &controllers_.banner, &controllers_.interstitial,
                                   &controllers_.rewarded, &controllers_.moreGames, &controllers_.interactiveIcons}) {
      if (*controller) (*controller)->Initialize();
    }
    // The callback holds the service weakly: the service owns the source, so a strong pointer kept
    // there would form a cycle. Once the service is gone, the callback gives null.
    waterfallsSource_->Initialize([weak = weak_from_this()](AdUnit unit) -> std::shared_ptr<IAdUnitController> {
      const auto self = weak.lock();
      return self ? self->GetAdUnitController(unit) : nullptr;
    });
    // Support for the more-games page is optional, so it is found by a cast and its absence is
    // only an information message.
    auto* moreGamesSource = dynamic_cast<IMoreGamesWaterfallSource*>(waterfallsSource_.get());
    if (moreGamesSource && controllers_.moreGamesPage) {
      moreGamesSource->AttachMoreGamesController(controllers_.moreGamesPage);
    } else if (!moreGamesSource) {
      Log::Info(NoMoreGamesMessage);
    }
  } catch (const std::exception& error) {
    Log::ErrorFormat(StartFailedError, error);
    // Also reaches controllers whose Initialize had not run yet, so their Deinitialize has to
    // accept that. The source is left for Deinitialize.
    StopParts();
    return;
  }
  // The release store pairs with the acquire load in IsInitialized: a thread that sees true also
  // sees everything written during the start.
  isInitialized_.store(true, std::memory_order_release);
}

void CrossPromoService::StopParts() {
  std::vector<std::shared_ptr<IImpressionTarget>> impressionTargets;
  std::vector<std::shared_ptr<IClickTarget>> clickTargets;
  {
    // The lists are emptied under the lock but the targets are stopped outside it. A dispatch that
    // copied the list earlier can still call a target after its Deinitialize.
    std::lock_guard lock(targetsMutex_);
    impressionTargets.swap(impressionTargets_);
    clickTargets.swap(clickTargets_);
  }
  for (const auto& target : impressionTargets) target->Deinitialize();
  for (const auto& target : clickTargets) target->Deinitialize();
  for (const auto* controller : {&controllers_.embeddedSquare, &controllers_.banner, &controllers_.interstitial,
                                 &controllers_.rewarded, &controllers_.moreGames, &controllers_.interactiveIcons}) {
    if (*controller) (*controller)->Deinitialize();
  }
  adFilter_->Deinitialize();
}

void CrossPromoService::Deinitialize() {
  if (waterfallsSource_) waterfallsSource_->Deinitialize();
  // After a failed start the other parts are already stopped or were never started, so only the
  // source needed stopping; the node stays.
  if (!IsInitialized()) return;
  StopParts();
  assetsDownloadManager_->StopAllDownloads();
  // Pointers from GetAdUnitConfiguration point into this node and end with it, unless a caller
  // still holds the pointer from configNode().
  configNode_.reset();
  isInitialized_.store(false, std::memory_order_release);
}

const std::shared_ptr<IAdUnitController>& CrossPromoService::ControllerOf(AdUnit unit) const {
  switch (unit) {
    case AdUnit::EmbeddedSquare: return controllers_.embeddedSquare;
    case AdUnit::Banner: return controllers_.banner;
    case AdUnit::Interstitial: return controllers_.interstitial;
    case AdUnit::Rewarded: return controllers_.rewarded;
    case AdUnit::MoreGames: return controllers_.moreGames;
    case AdUnit::InteractiveIcon: return controllers_.interactiveIcons;
  }
  // Reached by a value cast to AdUnit that matches no enumerator.
  throw ArgumentOutOfRangeException("adUnit");
}

std::shared_ptr<IAdUnitController> CrossPromoService::GetAdUnitController(AdUnit unit) const {
  return ControllerOf(unit);
}

const AdUnitConfiguration* CrossPromoService::GetAdUnitConfiguration(AdUnit unit) const {
  // Checked before the node, so an undefined unit throws even when there is no node, and null
  // means only that the node is missing.
  if (!IsDefined(unit)) throw ArgumentOutOfRangeException("adUnit");
  const CrossPromoConfigNode* node = configNode_.get();
  if (!node) return nullptr;
  switch (unit) {
    case AdUnit::EmbeddedSquare: return &node->embeddedSquareConfiguration;
    case AdUnit::Banner: return &node->bannerConfiguration;
    case AdUnit::Interstitial: return &node->interstitialConfiguration;
    case AdUnit::Rewarded: return &node->rewardedConfiguration;
    case AdUnit::MoreGames: return &node->moreGamesConfiguration;
    case AdUnit::InteractiveIcon: return &node->interactiveIconsConfiguration;
  }
  return nullptr;
}

AdUnit CrossPromoService::ConvertTypeToAdUnit(const std::type_info& adClass) {
  // The class must be registered, and its full name must equal a table entry; an unregistered
  // class falls through to the exception.
  if (const TypeInfo* type = ReflectionUtility::registry()->Find(std::type_index(adClass))) {
    for (const AdClassOfUnit& entry : kAdClassesOfUnits) {
      if (type->fullName() == entry.fullName) return entry.unit;
    }
  }
  const std::string name = ReflectionUtility::GetTypeFullName(adClass);
  throw ArgumentException(FormatComposite(UnsupportedAdTypeError, 1, [&](std::size_t) { return name; }));
}

std::shared_ptr<IAd> CrossPromoService::GetAd(AdUnit unit) {
  const AdUnitConfiguration* configuration = GetAdUnitConfiguration(unit);
  return configuration ? GetAd(unit, configuration->defaultPlacementIdentifier) : nullptr;
}

std::shared_ptr<IAd> CrossPromoService::GetAd(AdUnit unit, const std::string& placement) {
  // Looked up before the node check, so an undefined unit throws here in any state.
  const std::shared_ptr<IAdUnitController>& controller = ControllerOf(unit);
  if (!configNode_ || !controller) return nullptr;
  return controller->GetAdForPlacement(placement);
}

bool CrossPromoService::IsAdAvailable(AdUnit unit) {
  const AdUnitConfiguration* configuration = GetAdUnitConfiguration(unit);
  return configuration && IsAdAvailable(unit, configuration->defaultPlacementIdentifier);
}

bool CrossPromoService::IsAdAvailable(AdUnit unit, const std::string& placement) {
  // Answered before the unit is looked at: an empty placement or a missing node gives false for
  // any unit.
  if (placement.empty() || !configNode_) return false;
  const std::shared_ptr<IAdUnitController>& controller = ControllerOf(unit);
  return controller && controller->IsAdAvailableForPlacement(placement);
}

bool CrossPromoService::CanShowAd(const AdFilterArgs& args) const { return adFilter_ && adFilter_->CanShowAd(args); }

std::vector<std::shared_ptr<IImpressionTarget>> CrossPromoService::impressionTargets() const {
  // Returns a copy, so callers go through it without holding the lock.
  std::lock_guard lock(targetsMutex_);
  return impressionTargets_;
}

std::vector<std::shared_ptr<IClickTarget>> CrossPromoService::clickTargets() const {
  std::lock_guard lock(targetsMutex_);
  return clickTargets_;
}

void CrossPromoService::ExecuteImpression(AdUnit unit, const DisplayedAdInfo& info, bool doAdvanceQueue) {
  std::shared_ptr<IAdUnitController> advanced;
  if (doAdvanceQueue) {
    if (!IsDefined(unit)) {
      // The exception is built only for its text and is not thrown. Without an advance the unit is
      // not checked and goes to the targets as given.
      Log::ErrorFormat(ImpressionUnexpectedError, ArgumentOutOfRangeException("adUnit").what());
      return;
    }
    // Null when the unit has no controller; the dispatch then skips the advance and still offers
    // the impression.
    advanced = ControllerOf(unit);
  }
  // The dispatch keeps itself alive while a target works; its task is not needed here.
  DispatchImpression(std::move(advanced), impressionTargets(), unit, info);
}

Utility::Task<ClickResult> CrossPromoService::ExecuteClickAsync(AdUnit unit, const DisplayedAdInfo& info) {
  return DispatchClick(clickTargets(), unit, info);
}

}  // namespace Tessarin::CrossPromo
