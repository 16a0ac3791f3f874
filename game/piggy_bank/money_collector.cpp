/*
 * Credits collected money and shows it flying to the currency icon. CollectResource places a copy
 * and hands it to two tweens of equal length, and PulseIcon runs when the copy arrives. The credit
 * does not wait for the flight and is given even when no copy could be made or finalPos is null.
 */
#include "game/piggy_bank/money_collector.h"

#include "engine/core/game_object.h"
#include "engine/core/lifetime.h"
#include "engine/core/scene_manager.h"
#include "engine/tween/tweens.h"
#include "game/level/game_play_manager.h"
#include "game/player/data_manager.h"

namespace {
constexpr float kPulseSeconds = 0.1f;
const glm::vec3 kPulse{0.2f, 0.2f, 0.0f};
}  // namespace

void MoneyCollector::CollectResource(const engine::Template& UIAnimatedTemplate, engine::RectTransform* finalPos,
                                     glm::vec3 screenPos, float moneyValue) {
  engine::GameObject* copy = engine::Instantiate(UIAnimatedTemplate, transform());
  auto* rect = copy ? engine::RectTransform::Ensure(copy) : nullptr;
  if (rect && finalPos) {
    // Read before the anchors change, then used as the offset from the new anchor point.
    const glm::vec2 local(rect->localPosition());
    rect->SetAnchors(glm::vec2(screenPos), glm::vec2(screenPos));
    rect->SetAnchoredPosition(local);
    // The centre anchor keeps the copy where it is on the screen.
    const glm::vec3 placeOnScreen = rect->position();
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetPosition(placeOnScreen);
    // Keeps the place on the screen while the icon becomes the parent; with centred anchors,
    // anchored position zero is then the icon's centre, where the flight ends.
    rect->SetParent(finalPos, true);
    engine::Tweens::Scale(rect, rect->localScale() * kFlightScale, animationDuration).WithEase(engine::Ease::Linear);
    // The copy, icon or collector may be gone when the flight ends, so the callback holds Refs and
    // checks them.
    const engine::Ref<MoneyCollector> self = this;
    const engine::Ref<engine::RectTransform> icon = finalPos;
    const engine::Ref<engine::GameObject> flying = copy;
    engine::Tweens::MoveAnchored(rect, glm::vec2(0.0f), animationDuration)
        .WithEase(engine::Ease::InQuad)
        .WhenCompleted([self, icon, flying] {
          if (flying) engine::Destroy(flying.get());
          if (self && icon) self->PulseIcon(icon.get());
        });
  } else if (copy) {
    engine::Destroy(copy);
  }
  if (engine::SceneManager::GetActiveScene().name == GamePlayManager::kGameScene && GamePlayManager::Instance) {
    GamePlayManager::Instance->SetLevelCurrency(GamePlayManager::Instance->LevelCurrency() + moneyValue);
  }
  DataManager::SetLastCollectedMoney(DataManager::LastCollectedMoney() + moneyValue);
}

void MoneyCollector::PulseIcon(engine::RectTransform* icon) {
  if (animationLock) return;
  animationLock = true;
  const engine::Ref<MoneyCollector> self = this;
  const engine::Ref<engine::RectTransform> target = icon;
  engine::Tweens::Punch(icon, engine::PoseChannel::Scale, kPulse, kPulseSeconds, 10, 1).WhenCompleted([self, target] {
    // Puts the icon back to exactly 1, so its resting scale has to be 1.
    if (target) target->SetLocalScale(glm::vec3(1.0f));
    if (self) self->animationLock = false;
  });
}
