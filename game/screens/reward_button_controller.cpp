/*
 * Start builds the glow and sets it moving: CalculateGlowPos makes the image and stores its left
 * place in startX_, and StartDoTween reads both, so the two must run in that order. One plain
 * sweep plays first, and its completion builds the endless pause-and-sweep sequence that OnDestroy
 * kills. In review mode Start returns before any of this, so no glow exists.
 */
#include "game/screens/reward_button_controller.h"

#include "engine/core/templates.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "game/home/ui_home_manager.h"
#include "game/screens/ui_manager.h"
#include "game/services/remote_data.h"

void RewardButtonController::OnEnable() {
  if (Halvork::RemoteData::REVIEW_MODE()) gameObject()->SetActive(false);
}

void RewardButtonController::Start() {
  // Review mode may have come with the remote values after this button was first shown.
  if (Halvork::RemoteData::REVIEW_MODE()) {
    gameObject()->SetActive(false);
    return;
  }
  // The glow waits and ends outside the button's rectangle, so a mask is needed to keep it from
  // showing there; one already on the object is kept.
  if (!GetComponent<engine::RectMask>()) gameObject()->AddComponent<engine::RectMask>();
  rewardButton = GetComponent<engine::Button>();
  CalculateGlowPos();
  StartDoTween();
}

namespace {
// The game root's glow when there is one, else the home root's.
engine::Template GlowTemplate() {
  if (UIManager::Instance) return UIManager::Instance->RewardButtonGlowImageTemplate;
  if (UIHomeManager::Instance) return UIHomeManager::Instance->RewardButtonGlowImageTemplate;
  return {};
}
}  // namespace

void RewardButtonController::CalculateGlowPos() {
  const engine::Template glowTemplate = GlowTemplate();
  if (!glowTemplate) return;
  engine::GameObject* glow = engine::Instantiate(glowTemplate, transform());
  if (!glow) return;
  glowRectangle = engine::RectTransform::Ensure(glow);
  const auto* button = static_cast<const engine::RectTransform*>(transform());
  const glm::vec2 buttonSize = button->rect().size();
  glm::vec2 size = glowRectangle->rect().size();
  // Only the height follows the button; the width stays the template's and goes into the travel
  // distance below.
  size.y = buttonSize.y;
  // With centre anchors x = 0 is the middle of the button, which lets the sweep run evenly from
  // startX_ to -startX_.
  glowRectangle->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  glowRectangle->SetSize(size);
  if (auto* image = glow->GetComponent<engine::Image>()) image->SetPreserveAspect(true);
  // A button 300 wide with a glow 100 wide gives -(300 + 50 + 150) = -500, so the sweep runs from
  // -500 to 500.
  startX_ = -(buttonSize.x + size.x * 0.5f + kOutOfView);
  glowRectangle->SetAnchoredPosition({startX_, 0.0f});
}

// Without a glow, as when no template was found, nothing is started.
void RewardButtonController::StartDoTween() {
  if (!glowRectangle) return;
  engine::RectTransform* glow = glowRectangle.get();
  const float startX = startX_;
  const engine::Ref<RewardButtonController> self = this;
  engine::Tweens::MoveAnchoredAxis(glow, engine::Axis::X, -startX, kSweepSeconds)
      .WithEase(engine::Ease::Linear)
      .WhenCompleted([self, glow, startX] {
        // The button may be destroyed during the first sweep; its sequence must then not be built.
        if (!self) return;
        // Each loop starts again from the left: the sweep's start is the left place, not
        // wherever the glow was.
        auto sweep = engine::Tweens::Value([startX] { return startX; },
                                           [glow](const float& x) { glow->SetAnchoredPosition({x, 0.0f}); }, -startX,
                                           kSweepSeconds)
                         .WithEase(engine::Ease::Linear)
                         .WithTarget(glow);
        glow->SetAnchoredPosition({startX, 0.0f});
        self->glowSequence = engine::Tweens::NewSequence();
        // One round lasts 2 s, the pause and then the sweep, and -1 repeats it without end.
        self->glowSequence.Wait(kPauseSeconds).Then(sweep).WithLoops(-1).WithTarget(glow);
      });
}

void RewardButtonController::OnDestroy() { glowSequence.Kill(); }
