#include "crosspromo/more_games/more_games_controller.h"

#include <exception>
#include <typeinfo>

#include "crosspromo/more_games/default_more_games_click_target_handler.h"
#include "crosspromo/more_games/more_games.h"
#include "crosspromo/more_games/more_games_callback_data.h"
#include "crosspromo/service/ad_filter_args.h"
#include "crosspromo/service/cross_promo_service.h"
#include "crosspromo/service/https_address.h"
#include "crosspromo/webview/android_callback_handler.h"
#include "framework/assets/i_asset_file_download_request.h"
#include "framework/assets/i_assets_service.h"
#include "framework/core/core.h"
#include "framework/json/json.h"
#include "framework/logging/log.h"
#include "framework/utility/guid_text.h"
#include "framework/utility/text_utility.h"
#include "platform/android/bridge/java_bridge.h"

namespace Tessarin::CrossPromo {

namespace {

using Utility::Task;

// The page's content map, as the field of a record so that the serializer types its values.
struct PageContent {
  std::map<std::string, std::string> content;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("content", &PageContent::content);
  }
};

std::string ExceptionName(const std::exception& error) { return typeid(error).name(); }

// The handling of a tapped product, going on by itself.
Task<bool> HandleProductClick(std::shared_ptr<IClickTargetHandler> handler,
                              std::map<std::string, CrossPromoClickTarget> clickTargets,
                              std::map<std::string, CrossPromoAnalytics> analytics, std::string productId) {
  using C = MoreGamesController;
  if (analytics.empty()) {
    Log::ErrorFormat(C::NoAnalyticsError, C::Preamble);
    co_return false;
  }
  const auto entry = analytics.find(productId);
  const auto target = clickTargets.find(productId);
  if (entry == analytics.end() || target == clickTargets.end() || !handler) {
    Log::ErrorFormat(C::NoTargetError, C::Preamble, productId);
    co_return false;
  }
  Log::InfoFormat(C::AwaitClickMessage, C::Preamble, productId);
  try {
    // Awaited through a local: see the coroutine note in docs/engine.md.
    const Task<bool> click = handler->HandleClick(target->second, entry->second, productId);
    co_await click;
  } catch (const std::exception& error) {
    Log::ErrorFormat(C::ClickHandlingError, C::Preamble, ExceptionName(error), error.what(), productId);
  }
  co_return true;
}

// The tracking of the products the page showed, one after the other.
Task<bool> TrackImpressions(std::shared_ptr<IClickTargetHandler> handler,
                            std::map<std::string, CrossPromoAnalytics> analytics, std::vector<std::string> productIds) {
  using C = MoreGamesController;
  for (const std::string& id : productIds) {
    const auto entry = analytics.find(id);
    if (entry == analytics.end()) {
      Log::ErrorFormat(C::NoProductAnalyticsError, C::Preamble, id);
      continue;
    }
    try {
      const Task<bool> tracking = handler->HandleImpressionTracking(entry->second, id);
      co_await tracking;
    } catch (const std::exception& error) {
      Log::ErrorFormat(C::ImpressionHandlingError, C::Preamble, ExceptionName(error), error.what(), id);
    }
  }
  co_return true;
}

}  // namespace

void MoreGamesController::Initialize() { live_ = weak_from_this(); }

void MoreGamesController::Deinitialize() {
  if (live_.lock().get() == this) live_.reset();
}

void MoreGamesController::SetMoreGamesData(const std::string& contentUrl,
                                           const std::map<std::string, CrossPromoClickTarget>* clickTargets,
                                           const std::map<std::string, CrossPromoAnalytics>* analytics) {
  if (!clickTargets || !analytics) {
    Log::ErrorFormat(NullMapsError, Preamble);
    return;
  }
  clickTargets_ = *clickTargets;
  analytics_ = *analytics;
  if (contentUrl.empty()) {
    Log::ErrorFormat(EmptyUrlError, Preamble);
    return;
  }
  const std::shared_ptr<Assets::IAssetsService> assets = Core::Assets();
  if (!assets) return;
  const std::string address = WithHttps(contentUrl);
  assets->DownloadTemporaryResource(
      address, 1, {},
      [weak = weak_from_this(), address](const std::shared_ptr<Assets::IAssetFileDownloadRequest>& request) {
        const auto self = weak.lock();
        if (!self) return;
        self->hostHtmlLocalPath_ = request->DestinationPath();
        Log::InfoFormat(DownloadedMessage, Preamble, address);
      },
      [address](const std::shared_ptr<Assets::IAssetFileDownloadRequest>& request) {
        Log::ErrorFormat(DownloadError, Preamble, address, request->Error(), request->StatusCode());
      });
}

std::shared_ptr<IAd> MoreGamesController::GetAdForPlacement(const std::string&) {
  if (!IsAvailable()) {
    Log::InfoFormat(NotAvailableMessage, Preamble);
    return nullptr;
  }
  if (currentAd_ && !currentAd_->isDestroyed()) return currentAd_;
  currentAd_ = std::make_shared<MoreGames>(Utility::NewGuidText());
  clickTargetHandler_ = std::make_shared<DefaultMoreGamesClickTargetHandler>();
  return currentAd_;
}

std::string MoreGamesController::ContentJson() const {
  std::string rejected;
  for (const auto& [productId, target] : clickTargets_) {
    if (service_.CanShowAd(AdFilterArgs{productId, productId, {}, {}, {}})) continue;
    rejected += (rejected.empty() ? "" : ", ") + productId;
  }
  const PropertyTree tree = Serialization::Json::SerializeToPropertyTree(PageContent{{{WhitelistKey, rejected}}});
  return Serialization::Json::GetJsonFromPropertyTree(*tree.GetPropertyTree("content"));
}

void MoreGamesController::ShowMoreGames() {
  if (!currentAd_) {
    Log::ErrorFormat(NoCurrentAdError, Preamble);
    return;
  }
  if (!IsAvailable()) {
    Log::ErrorFormat(NotDownloadedError, Preamble);
    return;
  }
  const std::string content = ContentJson();
  Log::InfoFormat(OpeningMessage, Preamble, hostHtmlLocalPath_);
  Log::InfoFormat(ContentMessage, Preamble, content);
  try {
    const platform::android::JavaClass page(JavaClassName);
    page.CallStatic(ShowMethod, currentAd_->uid(), hostHtmlLocalPath_, content);
    // A new listener each time; the page's events reach the live controller on the main thread.
    page.CallStatic(SetListenerMethod, AndroidCallbackHandler::OnMainThread(&MoreGamesController::HandleAdEvent));
  } catch (const std::exception& error) {
    Log::ErrorFormat(JavaError, Preamble, error.what());
    return;
  }
  currentAd_->SetHiddenTemporarily(false);
}

void MoreGamesController::HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data) {
  const auto self = controller();
  if (!self) return;
  Log::InfoFormat(CallbackMessage, Preamble, eventId, data, adId);
  if (eventId == "shown") {
    self->OnShown(data);
  } else if (eventId == "hidden") {
    self->OnHidden();
  } else if (eventId == "click") {
    self->OnClick(data);
  } else if (eventId == "impression") {
    self->OnImpression(data);
  } else {
    Log::ErrorFormat(UnknownEventError, Preamble, eventId, adId, data);
  }
}

void MoreGamesController::OnShown(const std::string& data) {
  bool shown = false;
  if (Utility::TextUtility::EqualsIgnoringCase(data, "true")) {
    shown = true;
  } else if (!Utility::TextUtility::EqualsIgnoringCase(data, "false")) {
    Log::ErrorFormat(ShownParseError, data);
    return;
  }
  Log::InfoFormat(ShownMessage, Preamble, shown ? "True" : "False");
  if (!currentAd_) return;
  if (shown) {
    Log::InfoFormat(InvokingShownMessage, currentAd_->uid());
    currentAd_->Shown().Invoke();
  } else {
    Log::InfoFormat(InvokingShowFailedMessage, currentAd_->uid());
    currentAd_->ShowFailed().Invoke();
  }
}

void MoreGamesController::OnHidden() {
  Log::InfoFormat(HiddenMessage, Preamble, "False");
  const std::shared_ptr<MoreGames> ad = std::exchange(currentAd_, nullptr);
  if (!ad) return;
  Log::InfoFormat(InvokingHiddenMessage, ad->uid());
  ad->Hidden().Invoke();
  ad->Destroy();
}

void MoreGamesController::OnClick(const std::string& data) {
  Log::InfoFormat(ClickMessage, Preamble, data);
  MoreGamesClickCallbackData click;
  try {
    click = Serialization::Json::DeserializeFromString<MoreGamesClickCallbackData>(data);
  } catch (const std::exception&) {
    Log::ErrorFormat(UnreadableCallbackError, Preamble, data);
    return;
  }
  HandleProductClick(clickTargetHandler_, clickTargets_, analytics_, click.platformId);
  if (currentAd_) currentAd_->Clicked().Invoke();
}

void MoreGamesController::OnImpression(const std::string& data) {
  Log::InfoFormat(ImpressionMessage, Preamble, data);
  MoreGamesImpressionCallbackData impression;
  try {
    impression = Serialization::Json::DeserializeFromString<MoreGamesImpressionCallbackData>(data);
  } catch (const std::exception&) {
    Log::ErrorFormat(UnreadableCallbackError, Preamble, data);
    return;
  }
  if (analytics_.empty() || !clickTargetHandler_) {
    Log::ErrorFormat(NoImpressionAnalyticsError, Preamble);
    return;
  }
  Log::InfoFormat(ImpressionCountMessage, Preamble, impression.platformIds.size(),
                  impression.platformIds.empty() ? std::string() : impression.platformIds.front());
  TrackImpressions(clickTargetHandler_, analytics_, impression.platformIds);
}

}  // namespace Tessarin::CrossPromo
