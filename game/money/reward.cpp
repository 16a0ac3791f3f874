/*
 * Shrinks a pickup away over 0.75 seconds, or flies it to a stack point with one fixed turn.
 */
#include "game/money/reward.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace {
constexpr float kDisappearSeconds = 0.75f;
}

void Reward::DissappearAtTheEnd() {
  // The Ref lets the callback notice an object destroyed during the shrink.
  engine::Ref<engine::GameObject> object = gameObject();
  engine::Tweens::Scale(transform(), glm::vec3(0.0f), kDisappearSeconds).WithEase(engine::Ease::Linear).WhenCompleted([object] {
    if (object) object->SetActive(false);
  });
}

void Reward::OrginizeWithoutBaseValue(glm::vec3 pos) { FlyTo(pos, {0.0f, 90.0f, 0.0f}); }
