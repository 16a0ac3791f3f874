/*
 * Builds an ad's display content, hands it to the unit's Java call, and turns the answers into
 * events and service calls. Show raises no Shown itself: that waits for OnDisplayResult, which
 * reports the impression first. Clicks run as a coroutine that reaches the service through a weak
 * pointer, so an ad does not own the service. AfterOneFrame defers a callback to the next frame
 * when a frame host runs.
 */
#include "crosspromo/webview/web_view_ad.h"

#include <exception>

#include "crosspromo/service/cross_promo_service.h"
#include "crosspromo/webview/display_content.h"
#include "engine/core/coroutine.h"
#include "framework/core/core.h"
#include "framework/core/i_frame_host_service.h"
#include "framework/logging/log.h"
#include "framework/utility/errors.h"
#include "framework/utility/exceptions.h"

namespace Tessarin::CrossPromo {

namespace {

constexpr const char* kNoFrameHostWarning = "[CP] No frame host runs; the ad closes without waiting a frame.";
constexpr const char* kServiceGoneError = "The cross-promotion service is no longer there.";

// The callback is taken by value so that it lives in the coroutine's frame across the suspension;
// a reference could dangle by the next frame.
engine::Coroutine CompleteNextFrame(std::function<void()> complete) {
  co_await engine::NextFrame();
  complete();
}

}  // namespace

WebViewAd::WebViewAd(AdUnit unit, std::weak_ptr<CrossPromoService> service, std::string identifier,
                     std::string localHostAssetUrl, std::string localContentAssetUrl, DisplayedAdInfo info)
    : unit_(unit),
      service_(std::move(service)),
      identifier_(std::move(identifier)),
      localHostAssetUrl_(std::move(localHostAssetUrl)),
      localContentAssetUrl_(std::move(localContentAssetUrl)),
      currentlyDisplayedAdInfo_(std::move(info)) {}

void WebViewAd::Show() {
  if (isDestroyed_) {
    Utility::Exceptions::Throw(InvalidOperationException(DisposedError));
    // Throw may only log, so this return is what keeps a destroyed ad from reaching Java.
    return;
  }
  const std::string content = BuildDisplayContent(localContentAssetUrl_, PausesVideo());
  Log::Info(std::string(ShowMessagePrefix()) + identifier_ + ".\nHost asset " + localHostAssetUrl_ + "\nContents:" +
            content);
  try {
    CallJavaShow(content);
  } catch (const std::exception& error) {
    Log::ErrorFormat(JavaShowError, identifier_, error);
    showFailed_.Invoke();
  }
}

void WebViewAd::OnDisplayResult(bool displayed) {
  if (!displayed) {
    showFailed_.Invoke();
    return;
  }
  Impress();
  shown_.Invoke();
}

void WebViewAd::Impress() {
  if (impressionTracked_) return;
  // Set before the service call, so a repeated or re-entrant Impress reports nothing more.
  impressionTracked_ = true;
  if (const auto service = service_.lock()) service->ExecuteImpression(unit_, currentlyDisplayedAdInfo_, true);
}

void WebViewAd::Click() { DispatchClick(); }

Utility::Task<bool> WebViewAd::DispatchClick() {
  // The ad stays alive until its dispatch has ended, whoever else drops it.
  const std::shared_ptr<WebViewAd> self = shared_from_this();
  try {
    const auto service = service_.lock();
    if (!service) throw InvalidOperationException(kServiceGoneError);
    const Utility::Task<ClickResult> click = service->ExecuteClickAsync(unit_, currentlyDisplayedAdInfo_);
    const ClickResult result = co_await click;
    currentlyDisplayedAdInfo_.alreadyClicked = result.tracked;
  } catch (const std::exception& error) {
    Log::ErrorFormat(ClickError, error);
    co_return false;
  }
  // Outside the try, so an exception from a Clicked handler is not logged as a click error; also
  // reached when `tracked` is false.
  clicked_.Invoke();
  co_return true;
}

void WebViewAd::AfterOneFrame(std::function<void()> complete) {
  const auto frameHost = Core::FrameHost();
  if (!frameHost || !frameHost->IsInitialized()) {
    Log::Warning(kNoFrameHostWarning);
    // On this path the callback has finished before AfterOneFrame returns, so callers cannot rely
    // on a delay.
    complete();
    return;
  }
  frameHost->StartSequence(CompleteNextFrame(std::move(complete)));
}

}  // namespace Tessarin::CrossPromo
