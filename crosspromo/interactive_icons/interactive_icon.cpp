/*
 * Joins an icon's image loading, visibility, impression and click dispatch. Show starts an
 * IconDisplay whose result returns through OnIconDisplayed, which sets the visibility and raises
 * Shown or ShowFailed; a tap runs separately in the DispatchClick coroutine.
 */
#include "crosspromo/interactive_icons/interactive_icon.h"

#include <exception>

#include "crosspromo/interactive_icons/icon_display.h"
#include "crosspromo/interactive_icons/interactive_icons_controller.h"
#include "crosspromo/service/cross_promo_service.h"
#include "framework/logging/log.h"
#include "framework/utility/task.h"

namespace Tessarin::CrossPromo {

namespace {

// The two references point into the icon, so the coroutine must keep its own shared hold on it
// while it waits. The returned true means only that the dispatch has ended, also after a logged
// error.
Utility::Task<bool> DispatchClick(std::shared_ptr<InteractiveIcon> icon, std::weak_ptr<CrossPromoService> service,
                                  DisplayedAdInfo& adInfo, engine::Event<>& clicked) {
  try {
    Log::InfoFormat(InteractiveIcon::ClickMessage, icon->id());
    const auto running = service.lock();
    if (!running) throw InvalidOperationException("the cross-promotion service is gone");
    // Awaited through a local: see the coroutine note in docs/engine.md.
    const Utility::Task<ClickResult> dispatch = running->ExecuteClickAsync(AdUnit::InteractiveIcon, adInfo);
    const ClickResult result = co_await dispatch;
    adInfo.alreadyClicked = result.tracked;
    // Reached only when the dispatch completed without an error, and after alreadyClicked is
    // written, so listeners see the new value.
    clicked.Invoke();
  } catch (const std::exception& error) {
    Log::ErrorFormat(InteractiveIcon::ClickError, error);
  }
  co_return true;
}

}  // namespace

InteractiveIcon::InteractiveIcon(std::string id, std::string asset, DisplayedAdInfo adInfo,
                                 std::weak_ptr<InteractiveIconsController> controller,
                                 std::weak_ptr<CrossPromoService> service)
    : id_(std::move(id)),
      asset_(std::move(asset)),
      adInfo_(std::move(adInfo)),
      controller_(std::move(controller)),
      service_(std::move(service)) {}

InteractiveIcon::~InteractiveIcon() = default;

void InteractiveIcon::Show() {
  if (isUnloaded_) return;
  // Replacing the previous loader drops the icon's hold on it; if that was the last one, its
  // destructor stops a load still running.
  iconDisplay_ = IconDisplay::Load(id_, asset_, [weak = weak_from_this()](bool success) {
    if (const auto self = weak.lock()) self->OnIconDisplayed(success);
  });
}

void InteractiveIcon::OnIconDisplayed(bool success) {
  isVisible_ = success;
  if (!success) {
    showFailed_.Invoke();
    return;
  }
  // Comes before Shown, and does nothing when the icon is shown again, since the flag in Impress
  // stays set.
  Impress();
  shown_.Invoke();
}

void InteractiveIcon::Click() {
  // The dispatch holds the icon (and so the record and the event it writes) until it ends.
  DispatchClick(shared_from_this(), service_, adInfo_, clicked_);
}

// The loaded image is kept, so Tex still returns it while the icon is hidden.
void InteractiveIcon::Hide() {
  if (!isVisible_) return;
  isVisible_ = false;
  hidden_.Invoke();
}

// Does not raise Hidden, even for a visible icon; an owner that needs the event must call Hide
// first.
void InteractiveIcon::Destroy() {
  isVisible_ = false;
  isUnloaded_ = true;
  if (iconDisplay_) iconDisplay_->Release();
  if (const auto controller = controller_.lock()) controller->OnAdUnloaded(id_);
}

void InteractiveIcon::Impress() {
  if (impressionTracked_) return;
  impressionTracked_ = true;
  if (const auto service = service_.lock()) service->ExecuteImpression(AdUnit::InteractiveIcon, adInfo_, false);
}

std::shared_ptr<engine::Texture2D> InteractiveIcon::Tex() const {
  if (!iconDisplay_) {
    Log::Warning(NotShownWarning);
    return nullptr;
  }
  if (!iconDisplay_->IsReady()) {
    Log::Warning(NotLoadedWarning);
    return nullptr;
  }
  return iconDisplay_->tex();
}

}  // namespace Tessarin::CrossPromo
