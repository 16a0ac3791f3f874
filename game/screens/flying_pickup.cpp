/*
 * Carries a pickup from its first frame to its end. Start finds the spawner, starts a random
 * flight and binds the tap; LateUpdate then places the pickup along its path, and the end of the
 * clip asks the spawner for the next one. The tutorial form does not fly: it changes the game
 * state and stays until TakeFree.
 */
#include "game/screens/flying_pickup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/random.h"
#include "engine/ui/rect_transform.h"
#include "game/level/game_play_manager.h"
#include "game/level/game_state.h"
#include "game/screens/flying_reward_ui.h"
#include "game/screens/ui_factory.h"
#include "game/screens/ui_manager.h"
#include "game/tools/touch_manager.h"
#include "game/tutorial/tutorial_manager.h"

namespace {
constexpr float kHalfWidth = 760;
constexpr float kHeights[FlyingPickup::kFlights] = {420, 620, 220};
constexpr float kSwing = 120;
}  // namespace

void FlyingPickup::Start() {
  flyingRewardUI = GetComponentInParent<::FlyingRewardUI>(true);
  if (AdIcon && UIManager::Instance) {
    UIManager::Instance->AdIcons.emplace_back(AdIcon);
    if (GamePlayManager::Instance) AdIcon->SetSprite(GamePlayManager::Instance->GetAdIcon());
  }
  animator_ = GetComponent<engine::Animator>();
  if (isTutorial) {
    if (GamePlayManager::Instance) GamePlayManager::Instance->ChangeGameState(GameState::start);
  } else if (animator_) {
    // The callbacks hold a reference they can test instead of a bare this, so a call that finds
    // the pickup gone does nothing.
    const engine::Ref<FlyingPickup> pickup = this;
    flightEnded_ = animator_->clipEnded().Subscribe([pickup](const std::string&) {
      if (pickup) pickup->OnEndAnimation();
    });
    // The draw leaves out its upper bound, so kFlights + 1 gives paths 1 to 3. The number has to
    // be set before the trigger, which picks the path by it.
    animator_->SetInt(kFlightNumber, engine::Random::Range(1, kFlights + 1));
    animator_->FireTrigger(kFlightTrigger);
  }
  // ButtonField returns the derived class's own field by reference, so the assignment below fills
  // that field.
  engine::Ref<engine::Button>& button = ButtonField();
  button = GetComponentInChildren<engine::Button>(true);
  const engine::Ref<FlyingPickup> self = this;
  const bool tutorial = isTutorial;
  UiFactory::OnClick(button.get(), [self, tutorial] {
    if (!self) return;
    tutorial ? self->FreeTap() : self->RewardedTap();
  });
}

void FlyingPickup::LateUpdate() {
  if (!animator_ || isTutorial) return;
  const int number = animator_->GetInt(kFlightNumber);
  // Outside the states Fly1 to Fly3 the position is left alone.
  if (number < 1 || !animator_->IsInState("Fly" + std::to_string(number))) return;
  auto* rect = static_cast<engine::RectTransform*>(transform());
  rect->SetAnchoredPosition(FlightPoint(number, animator_->stateTime()));
}

glm::vec2 FlyingPickup::FlightPoint(int number, float seconds) {
  // Path 1 after 3 s: t = 0.5, x = -760 + 1520 * 0.5 = 0, and the sine of 1.5 pi is -1, so y = 420
  // - 120 = 300. Times outside the flight hold the end points, x = -760 and x = 760.
  const float t = std::clamp(seconds / kFlightSeconds, 0.0f, 1.0f);
  const float height = kHeights[std::clamp(number, 1, kFlights) - 1];
  return {-kHalfWidth + 2 * kHalfWidth * t, height + kSwing * std::sin(t * 3.0f * 3.14159265f)};
}

void FlyingPickup::OnEndAnimation() {
  if (flyingRewardUI) flyingRewardUI->ActivateFlyingRewards();
}

void FlyingPickup::Hide() {
  gameObject()->SetActive(false);
  if (flyingRewardUI) flyingRewardUI->isFlyingRewardActive = false;
}

void FlyingPickup::Dismiss() {
  buttonLock = false;
  Hide();
}

void FlyingPickup::TakeFree(const std::function<void()>& success) {
  if (TutorialManager::Instance) TutorialManager::Instance->CompleteTutorial(TutorialType::FirstFlyReward);
  if (GamePlayManager::Instance) GamePlayManager::Instance->ChangeGameState(GameState::idle);
  success();
  // Comes last, so that success runs while the parent is still active.
  if (engine::Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
}

void FlyingPickup::TableTouchOn() {
  if (FeskTools::TouchManager::Instance) FeskTools::TouchManager::Instance->isActive = true;
}
