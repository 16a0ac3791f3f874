/*
 * Moves a bill or coin out of play: to the currency counter, or into and out of the piggy bank.
 * Collection hands the counter a flying copy and destroys the piece itself. The piggy bank motions
 * combine scale tweens with physics, so each sets the collider and the body's constraints to suit
 * its flight.
 */
#include "game/money/money.h"

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/lifetime.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "game/device/haptic_manager.h"
#include "game/level/level_hooks.h"
#include "game/money/money_manager.h"
#include "game/movement/ballistic.h"

namespace {
constexpr float kPiggyScale = 0.75f;
constexpr float kPiggySeconds = 0.5f;
constexpr float kPiggyThrowAngle = 80;
const glm::vec3 kAboveSlot{0.0f, 0.5f, 0.0f};
constexpr float kBurstTorque = 200;
}  // namespace

void Money::Start() { myCollider = GetComponent<engine::Collider>(); }

void Money::OnMoneySelected() { LevelHooks::Current().tutorial.complete(TutorialType::FirstMoneyThrow); }

void Money::StartCollection() {
  HapticManager::Play(HapticType::LightImpact);
  if (const engine::Camera* camera = engine::Camera::main()) {
    // The screen point is taken while the piece still exists; with no main camera the flight is
    // skipped, but the piece is destroyed all the same.
    const glm::vec3 viewport = camera->WorldToViewportPoint(transform()->position());
    LevelHooks::Current().hud.currencyFlow(viewport, UIAnimatedTemplate, baseValue);
  }
  engine::Destroy(gameObject());
}

void Money::RemoveEndMoney() {
  if (MoneyManager::Instance) MoneyManager::Instance->RemoveEndMoney(this);
}

void Money::EnterPiggyBank(glm::vec3 enterPoint) {
  // The piece may be swallowed before its Start has run, so the collider is looked up here if
  // needed.
  if (!myCollider) myCollider = GetComponent<engine::Collider>();
  if (myCollider) myCollider->SetIsTrigger(true);
  // Physics must not turn the body while the rotation tween does.
  if (rb) rb->SetConstraints(engine::Freeze::Rotation);
  // Relative to the current scale, not `firstScale`: a piece already at 0.75 ends at 0.5625.
  engine::Tweens::Scale(transform(), transform()->localScale() * kPiggyScale, kPiggySeconds);
  engine::Tweens::Rotate(transform(), HasPlainRenderer() ? glm::vec3(0.0f) : glm::vec3(0.0f, 90.0f, 90.0f), kPiggySeconds);
  if (rb) Ballistic::Throw(*rb, transform()->position(), enterPoint + kAboveSlot, kPiggyThrowAngle);
}

void Money::ExitPiggyBank(glm::vec3 enterPoint) {
  const float a = engine::Random::Range(-10.0f, 10.0f);
  // This draw is the vertical part of the force below and stays positive, so the burst pushes
  // upward.
  const float b = engine::Random::Range(10.0f, 20.0f);
  const float c = engine::Random::Range(-10.0f, 10.0f);
  myCollider = GetComponent<engine::Collider>();
  if (myCollider) myCollider->SetIsTrigger(false);
  transform()->SetPosition(enterPoint);
  engine::Tweens::Scale(transform(), firstScale, kPiggySeconds);
  gameObject()->SetLayer(kPiggyBurstLayer);
  // A body starts at rest when its object becomes active, so the burst follows the activation.
  gameObject()->SetActive(true);
  if (!rb) return;
  rb->SetConstraints(engine::Freeze::None);
  // Clears what is left of the earlier flight, so only the drawn spin, torque and force shape the
  // burst.
  rb->SetVelocity(glm::vec3(0.0f));
  rb->SetAngularVelocity({a, b, c});
  rb->AddTorque(glm::vec3(kBurstTorque, 0.0f, 0.0f));
  rb->AddForce({a, b, c});
}
