/*
 * Polls for a promotional square, plays it into a temporary render texture and returns to polling
 * when it hides or misses. Update starts ShowAd once the service reports a square and no pause is
 * running. currentAd_ and isShowingAd_ carry the state between the callbacks, and ResetToPolling
 * clears both, so a miss and a normal end share one way back.
 */
#include "game/services/cross_promo.h"

#include <algorithm>
#include <exception>

#include "crosspromo/embedded_square/embedded_square.h"
#include "crosspromo/service/cross_promo_service.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/rendering/render_texture.h"
#include "engine/ui/raw_image.h"
#include "framework/core/core.h"
#include "game/services/remote_data.h"

namespace Halvork {

namespace {

using Tessarin::CrossPromo::CrossPromoService;
using Tessarin::CrossPromo::EmbeddedSquare;

constexpr const char* kFrameName = "Frame";

}  // namespace

void CrossPromo::Awake() {
  // Returning here leaves the texture and image unset, so the later methods check them for null.
  if (RemoteData::REVIEW_MODE() || !RemoteData::EMBEDDED_SQUARE_ACTIVE()) {
    gameObject()->SetActive(false);
    return;
  }
  _rawImage = GetComponent<engine::RawImage>();
  if (engine::Transform* frame = transform()->Find(kFrameName)) _frame = frame->gameObject();
  renderTexture_ = engine::RenderTexture::GetTemporary(renderTextureResolution, renderTextureResolution, 0,
                                                       engine::RenderTextureFormat::RGBA8);
  if (engine::RawImage* image = _rawImage.get()) image->SetTexture(renderTexture_);
  ShowFrame(false);
}

void CrossPromo::Update() {
  if (isShowingAd_ || engine::Time::realtimeSinceStartup() < nextPollTime_) return;
  const auto service = Core::GetService<CrossPromoService>();
  if (service && service->IsAdAvailable<EmbeddedSquare>()) ShowAd();
}

void CrossPromo::ShowAd() {
  isShowingAd_ = true;
  const auto service = Core::GetService<CrossPromoService>();
  std::shared_ptr<EmbeddedSquare> ad = service ? service->GetAd<EmbeddedSquare>() : nullptr;
  currentAd_ = ad;
  if (!ad) {
    OnMiss();
    return;
  }
  const engine::Ref<CrossPromo> self(this);
  // Subscribed before Show, so that an event raised during that call is still received.
  shownSubscription_ = ad->Shown().Subscribe([self] {
    if (CrossPromo* view = self.get()) view->OnShown();
  });
  showFailedSubscription_ = ad->ShowFailed().Subscribe([self] {
    if (CrossPromo* view = self.get()) view->OnMiss();
  });
  try {
    ad->Show(renderTexture_, gameObject(), [self](EmbeddedSquare& square) {
      if (CrossPromo* view = self.get()) view->OnAdHidden(square);
    });
  } catch (const std::exception& error) {
    engine::Debug::LogException(error);
    OnMiss();
    return;
  }
  // A failure reported inside Show has already run OnMiss and emptied currentAd_, so the frame
  // must stay hidden. The local pointer keeps the square alive through that call.
  if (currentAd_ == ad) ShowFrame(true);
}

void CrossPromo::OnShown() {
  shownSubscription_.Reset();
  if (engine::RawImage* image = _rawImage.get()) image->SetEnabled(true);
}

void CrossPromo::OnMiss() {
  if (isInOnDestroy_) return;
  ResetToPolling();
  // The current pause is used before it is doubled, so repeated misses wait 0.5, 1, 2, 4 and then
  // 4 seconds again.
  nextPollTime_ = engine::Time::realtimeSinceStartup() + missPause_;
  missPause_ = std::min(missPause_ * 2, kLongestMissPause);
}

void CrossPromo::OnAdHidden(const EmbeddedSquare& square) {
  // A square dropped after a failed show has been dealt with already.
  if (isInOnDestroy_ || &square != currentAd_.get()) return;
  // nextPollTime_ needs no reset: it had already passed when this square was started.
  missPause_ = kFirstMissPause;
  ResetToPolling();
}

void CrossPromo::ResetToPolling() {
  shownSubscription_.Reset();
  showFailedSubscription_.Reset();
  currentAd_.reset();
  isShowingAd_ = false;
  ShowFrame(false);
  if (engine::RawImage* image = _rawImage.get()) image->SetEnabled(false);
}

void CrossPromo::OnPointerClicked(const engine::PointerInfo&) {
  if (currentAd_) currentAd_->Click();
}

void CrossPromo::OnDestroy() {
  // Set before Hide, whose hidden callback would otherwise send the view back to polling during
  // teardown.
  isInOnDestroy_ = true;
  if (const auto ad = std::exchange(currentAd_, nullptr)) {
    shownSubscription_.Reset();
    showFailedSubscription_.Reset();
    if (!ad->isDestroyed()) ad->Hide();
  }
  // The image lets go of the texture before it is released as a temporary one, which may then be
  // reused elsewhere.
  if (engine::RawImage* image = _rawImage.get()) image->SetTexture(nullptr);
  ShowFrame(false);
  if (renderTexture_) engine::RenderTexture::ReleaseTemporary(std::exchange(renderTexture_, nullptr));
}

void CrossPromo::ShowFrame(bool shown) {
  if (engine::GameObject* frame = _frame.get()) frame->SetActive(shown);
}

}  // namespace Halvork
