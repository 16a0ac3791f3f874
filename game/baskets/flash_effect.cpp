/*
 * Fades two sprites in and out while lifting each a little, then puts each back where it stood.
 * Start() records the resting positions that Flash() hands on, so Flash() has to come after it.
 * The second sprite waits 0.5 seconds, so it lights up while the first, which takes 0.9 seconds,
 * is still fading.
 */
#include "game/baskets/flash_effect.h"

#include "engine/tween/tweens.h"

namespace {
constexpr float kFlashAlpha = 0.5f;
constexpr float kFlashInSeconds = 0.2f;
constexpr float kFlashOutSeconds = 0.7f;
constexpr float kRiseSeconds = 0.5f;
constexpr float kSecondFlashDelay = 0.5f;
constexpr float kFirstRise = 0.15f;
constexpr float kSecondRise = 0.1f;
}  // namespace

void FlashEffect::Start() {
  if (flash1) flash1Start_ = flash1->transform()->localPosition();
  if (flash2) flash2Start_ = flash2->transform()->localPosition();
}

void FlashEffect::Flash() {
  FlashOne(flash1.get(), flash1Start_, kFirstRise, 0.0f);
  FlashOne(flash2.get(), flash2Start_, kSecondRise, kSecondFlashDelay);
}

void FlashEffect::FlashOne(engine::SpriteRenderer* flash, glm::vec3 startPosition, float rise, float delay) {
  if (!flash) return;
  engine::Transform* t = flash->transform();
  engine::Ref<engine::Transform> target = t;
  engine::Tweens::NewSequence()
      .Wait(delay)
      .Then(engine::Tweens::Opacity(flash, kFlashAlpha, kFlashInSeconds))
      .Then(engine::Tweens::Opacity(flash, 0.0f, kFlashOutSeconds))
      .With(engine::Tweens::MoveAxis(t, engine::Axis::Y, startPosition.y + rise, kRiseSeconds, engine::Space::Self)
                .WithEase(engine::Ease::OutCirc))
      .WithTarget(t)
      .WhenCompleted([target, startPosition] {
        // The glow may be gone by the time the sequence ends, so the held reference is tested
        // first.
        if (target) target->SetLocalPosition(startPosition);
      });
}
