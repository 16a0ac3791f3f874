/*
 * Turns touch events into picking, dragging and flicking one piece. Start subscribes the three
 * handlers; OnTouchBegan stores the piece and its body, OnTouchMoved records the last drag step in
 * oldPos and curPos, and OnTouchEnded turns that step into a force. Moves and releases pass
 * through CanDrag, which refuses them once the piece is done or play leaves the idle state.
 */
#include "game/movement/movement_controller.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/tween/tweens.h"
#include "game/level/game_play_manager.h"
#include "game/level/level_hooks.h"
#include "game/money/money.h"
#include "game/money/money_base.h"
#include "game/money/reward.h"
#include "game/movement/dragger.h"
#include "game/tools/touch_manager.h"

namespace {
constexpr int kPickMask = ~(1 << MoneyBase::kIgnoreRaycastLayer);

bool InPlay() { return GamePlayManager::Instance && GamePlayManager::Instance->gameState == GameState::idle; }
}  // namespace

void MovementController::Awake() {
  if (!Instance) Instance = this;
}

void MovementController::Start() {
  cam = engine::Camera::main();
  FeskTools::TouchManager* touches = FeskTools::TouchManager::Instance.get();
  // Without a touch manager at this moment nothing is subscribed, and no touch reaches the
  // controller.
  if (!touches) return;
  began_ = touches->onTouchBegan.Subscribe([this](FeskTools::TouchInput t) { OnTouchBegan(t); });
  moved_ = touches->onTouchMoved.Subscribe([this](FeskTools::TouchInput t) { OnTouchMoved(t); });
  ended_ = touches->onTouchEnded.Subscribe([this](FeskTools::TouchInput t) { OnTouchEnded(t); });
}

void MovementController::OnTouchBegan(const FeskTools::TouchInput&) {
  if (!cam) cam = engine::Camera::main();
  if (!cam) return;
  const engine::Ray ray = cam->ScreenPointToRay(engine::Input::pointerPosition());
  if (InPlay()) {
    if (const auto hit = engine::Physics::Raycast(ray, engine::Physics::kInfinity, kPickMask)) {
      if (MoneyBase* piece = hit->gameObject->GetComponent<MoneyBase>()) {
        moneyBase = piece;
        rb = piece->rb;
        isHolding = true;
        piece->OnMoneySelected();
      }
      // In play a hit ends the search even if it is no piece, so the piggy bank is tried only when
      // the ray hits nothing or the game is not idle.
      return;
    }
  }
  const LevelHooks::PiggyBank& piggy = LevelHooks::Current().piggyBank;
  if (!piggy.canCrack()) return;
  if (const auto hit = engine::Physics::Raycast(ray, engine::Physics::kInfinity, kPickMask)) {
    piggy.crackTap(hit->gameObject);
  }
}

bool MovementController::CanDrag() const { return isHolding && moneyBase && !moneyBase->isDone && InPlay(); }

void MovementController::OnTouchMoved(const FeskTools::TouchInput& touch) {
  if (!CanDrag() || !Dragger::Instance) return;
  // The piece trails the finger by a short tween, so oldPos is where it is now, not the previous
  // target.
  oldPos = moneyBase->transform()->position();
  curPos = Dragger::Instance->GetPoint(touch.ScreenPosition);
  engine::Tweens::Move(moneyBase->transform(), curPos, kDragStepSeconds).WithEase(engine::Ease::Linear);
}

// A step of 1 along x gives 50 and is used as it is; a step of 2 gives 100, over 90, and is set to
// length 100; a step of 0.05 gives 2.5, under 5, and yields no force.
glm::vec3 MovementController::FlickForce(glm::vec3 from, glm::vec3 to) {
  glm::vec3 v = (to - from) * kFlickScale;
  const float length = glm::length(v);
  if (length > kFlickLimit) v = v / length * kFlickRescaled;
  // The height counts toward the thresholds but is not applied.
  if (glm::length(v) < kFlickMinimum) return glm::vec3(0.0f);
  return {v.x, 0.0f, v.z};
}

void MovementController::OnTouchEnded(const FeskTools::TouchInput&) {
  if (!CanDrag()) return;
  isHolding = false;
  if (rb) {
    // Clears the motion left from the drag, so the flick starts from rest.
    rb->SetVelocity(glm::vec3(0.0f));
    rb->SetAngularVelocity(glm::vec3(0.0f));
    const glm::vec3 force = FlickForce(oldPos, curPos);
    if (force != glm::vec3(0.0f)) rb->AddForce(force);
  }
  moneyBase = nullptr;
}

void MovementController::ToggleMovementLock(bool isLocking) {
  if (!isLocking) return;
  moneyBase = nullptr;
  rb = nullptr;
  isHolding = false;
}

Money* MovementController::GetCurrentMoney() const { return dynamic_cast<Money*>(moneyBase.get()); }

Reward* MovementController::GetCurrentReward() const { return dynamic_cast<Reward*>(moneyBase.get()); }
