/*
 * Loads one icon into a raw image and replaces it after a tap. Displays that load at start join a
 * queue shared by all displays, which FirstLoad drains when the service has icons; later loads go
 * through LoadNext. Once either path has an icon, ShowWhenLoaded waits for its image before asking
 * for it to be visible. ChangeVisibility has the last word, so a Hide during a load still holds
 * when the image arrives.
 */
#include "crosspromo/interactive_icons/interactive_icons_ui_single_display.h"

#include "crosspromo/interactive_icons/icon_display.h"
#include "crosspromo/interactive_icons/interactive_icon.h"
#include "crosspromo/service/cross_promo_service.h"
#include "engine/rendering/texture2d.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "framework/core/core.h"

namespace Tessarin::CrossPromo {

std::shared_ptr<CrossPromoService> InteractiveIconsUiSingleDisplay::Service() {
  if (!service_) service_ = Core::GetService<CrossPromoService>();
  return service_;
}

void InteractiveIconsUiSingleDisplay::Awake() {
  service_ = Core::GetService<CrossPromoService>();
  // A display created after an earlier first load can thus start a new one. If two waits overlap,
  // whichever resumes first drains the queue and the other finds it empty.
  alreadyStartedInit = false;
}

void InteractiveIconsUiSingleDisplay::Start() { StartCoroutine(FirstFrame()); }

engine::Coroutine InteractiveIconsUiSingleDisplay::FirstFrame() {
  ChangeVisibility(false);
  // Displays starting as A, B, C with priorities 1, 0, 1 are dequeued in the order B, A, C.
  if (loadAdAtStart) InitQueue.Enqueue(this, static_cast<float>(priority));
  if (!alreadyStartedInit) co_await FirstLoad();
}

engine::Coroutine InteractiveIconsUiSingleDisplay::FirstLoad() {
  // Set before the first suspension, so displays that start during the wait only join the queue.
  alreadyStartedInit = true;
  co_await engine::WaitUntil([this] {
    const auto service = Service();
    return service && service->IsAdAvailable<InteractiveIcon>();
  });
  while (const auto next = InitQueue.Dequeue()) (*next)->StartCoroutine((*next)->LoadOwn());
}

engine::Coroutine InteractiveIconsUiSingleDisplay::LoadOwn() {
  const auto service = Service();
  ad_ = service ? service->GetAd<InteractiveIcon>() : nullptr;
  if (!ad_) co_return;
  ad_->Show();
  co_await ShowWhenLoaded();
}

engine::Coroutine InteractiveIconsUiSingleDisplay::ShowWhenLoaded() {
  // A local, not a parameter: the icon of this load even if a later load replaces ad_.
  const std::shared_ptr<InteractiveIcon> icon = ad_;
  // The local icon stays in the coroutine frame across the wait, which keeps this pointer valid.
  const InteractiveIcon* waitedFor = icon.get();  // captured as a pointer: see the coroutine note in docs/engine.md
  co_await engine::WaitUntil([waitedFor] { return waitedFor->iconDisplay() && waitedFor->iconDisplay()->IsReady(); });
  if (engine::RawImage* raw = image.get()) raw->SetTexture(icon->Tex());
  ChangeVisibility(true);
}

void InteractiveIconsUiSingleDisplay::OnPointerClicked(const engine::PointerInfo&) {
  // The click comes first because the load started by NextAd destroys this icon.
  if (ad_) ad_->Click();
  NextAd();
}

void InteractiveIconsUiSingleDisplay::NextAd() { StartCoroutine(LoadNext()); }

engine::Coroutine InteractiveIconsUiSingleDisplay::LoadNext() {
  const auto service = Service();
  std::shared_ptr<InteractiveIcon> next = service ? service->GetAd<InteractiveIcon>() : nullptr;
  // The old icon lives until the next one has been requested, so its app still counts as on screen
  // when the controller picks an offer.
  if (ad_) ad_->Destroy();
  ad_ = std::move(next);
  ChangeVisibility(false);
  if (!ad_) co_return;
  ad_->Show();
  co_await ShowWhenLoaded();
}

void InteractiveIconsUiSingleDisplay::Show() {
  forceHide_ = false;
  engine::RawImage* raw = image.get();
  if (ad_ && ad_->IsVisible() && raw) {
    if (raw->texture()) {
      ChangeVisibility(true);
    } else {
      raw->SetTexture(ad_->Tex());
    }
    return;
  }
  NextAd();
}

void InteractiveIconsUiSingleDisplay::Hide() {
  forceHide_ = true;
  ChangeVisibility(false);
}

void InteractiveIconsUiSingleDisplay::ChangeVisibility(bool visible) {
  // A request to show while forceHide_ is set is treated as a hide. One of the two events is
  // raised on every call, even when nothing changes.
  isVisible_ = visible && !forceHide_;
  if (engine::CanvasGroup* group = canvasGroup.get()) {
    group->SetAlpha(isVisible_ ? 1.0f : 0.0f);
    group->SetInteractable(isVisible_);
  }
  if (isVisible_) {
    shown_.Invoke(*this);
  } else {
    hidden_.Invoke(*this);
  }
}

void InteractiveIconsUiSingleDisplay::Unload() {
  // Loads are stopped first, so one that is still waiting cannot go on to show the icon destroyed
  // next.
  StopAllCoroutines();
  if (ad_) ad_->Destroy();
  ad_.reset();
}

void InteractiveIconsUiSingleDisplay::OnDestroy() {
  InitQueue.Remove(this);
  Unload();
}

}  // namespace Tessarin::CrossPromo
