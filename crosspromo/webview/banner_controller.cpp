/*
 * Hands out banners for placements and steers Java's events back to them by id. Offers pass
 * through SetWaterfallsData first, which removes video clips before the base class files them.
 * Events enter at the static HandleAdEvent, which finds the current controller and lets Route pick
 * the banner and the action. A banner can be gone by the time its event arrives, so Route checks
 * for null before using it.
 */
#include "crosspromo/webview/banner_controller.h"

#include <algorithm>
#include <string_view>

#include "crosspromo/webview/lenient_boolean.h"
#include "crosspromo/webview/web_view_java.h"
#include "framework/logging/log.h"

namespace Tessarin::CrossPromo {

namespace {

// The extension of an address's last path segment, from its last dot ("" when it has none).
std::string_view ExtensionOf(std::string_view url) {
  // The path is cut first so that a dot in a host or folder name does not count: "media.v2/clip"
  // gives an empty extension, "media.v2/clip.mp4" gives ".mp4".
  const auto slash = url.find_last_of('/');
  const std::string_view segment = slash == std::string_view::npos ? url : url.substr(slash + 1);
  const auto dot = segment.find_last_of('.');
  return dot == std::string_view::npos ? std::string_view() : segment.substr(dot);
}

// An entry without a video asset is not a video offer and stays in the list.
bool IsVideoOffer(const WaterfallEntry& entry) {
  const auto video = entry.contentAssetsUrl.find(WaterfallEntry::VideoRole);
  return video != entry.contentAssetsUrl.end() && ExtensionOf(video->second) == BannerController::VideoExtension;
}

}  // namespace

BannerSize BannerController::supportedBannerSize() {
  static BannerSize size;  // main thread only
  // The first call sees 0 by 0, whose squares sum to 0, and stores 320 by 50; later calls see
  // 104900 and leave it alone.
  if (size.width * size.width + size.height * size.height < 1e-10f) size = {320, 50};
  return size;
}

std::shared_ptr<IAd> BannerController::GetAdForPlacement(const std::string& placement) {
  std::shared_ptr<Banner> banner = MakeAdForPlacement(placement);
  // There may be no banner for the placement; null is then returned without a log line.
  if (banner) Log::InfoFormat(AddedMessage, banner->identifier());
  return banner;
}

void BannerController::SetWaterfallsData(const std::vector<WaterfallEntry>& entries) {
  std::vector<WaterfallEntry> banners;
  // Copying keeps the remaining offers in their given order.
  std::copy_if(entries.begin(), entries.end(), std::back_inserter(banners),
               [](const WaterfallEntry& entry) { return !IsVideoOffer(entry); });
  WebViewAdController::SetWaterfallsData(banners);
}

void BannerController::HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data) {
  // Held as a local for the whole call, so the check and the routing use the same controller.
  const auto self = controller();
  if (!self) {
    Log::Error(NoControllerError);
    return;
  }
  Log::InfoFormat(NativeCallbackMessage, adId, eventId, data);
  self->Route(adId, eventId, data);
}

void BannerController::Route(const std::string& adId, const std::string& eventId, const std::string& data) {
  // This pointer shares ownership, so the banner outlives its removal from the map until Route
  // returns.
  const std::shared_ptr<Banner> banner = FindAd(adId);
  if (eventId == WebViewJava::ClickEvent) {
    if (banner) {
      banner->Click();
    } else {
      Log::ErrorFormat(NoBannerOnClickError, adId);
    }
  } else if (eventId == WebViewJava::ShownEvent) {
    if (banner) {
      banner->OnDisplayResult(ParseLenientBoolean(data));
    } else {
      Log::ErrorFormat(NoBannerOnShownError, adId);
    }
  } else if (eventId == WebViewJava::HiddenEvent) {
    // Nothing is raised here, because Banner::Hide has already told the listeners.
    Log::Info(HiddenMessage);
  } else if (eventId == WebViewJava::OverrideEvent) {
    Log::Warning(OverrideWarning);
    if (banner) {
      banner->MarkOverridden();
    } else {
      Log::WarningFormat(NoBannerOnOverrideWarning, adId);
    }
  } else if (eventId == WebViewJava::UnloadedEvent) {
    Log::InfoFormat(RemovedMessage, adId);
    if (banner) {
      RemoveAd(adId);
    } else {
      Log::WarningFormat(NoBannerOnUnloadWarning, adId);
    }
  } else {
    Log::Error(std::string(UnrecognizedEvent) + eventId + " for banner with id " + adId + " and data: " + data);
  }
}

}  // namespace Tessarin::CrossPromo
