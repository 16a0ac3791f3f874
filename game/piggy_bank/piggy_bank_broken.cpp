/*
 * Keeps hold of the shards of a cracked bank model and loosens them a little more with a tap.
 * Awake collects the rigid bodies below this object, along with the model's starting scale, and
 * CrackTap then works from both.
 */
#include "game/piggy_bank/piggy_bank_broken.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "game/piggy_bank/piggy_bank.h"

namespace {
constexpr float kShakeSeconds = 1.5f;
constexpr float kGrowSeconds = 0.3f;
constexpr float kShardShrink = 0.9f;

glm::quat RandomRotation() {
  // Uniform over the sphere of unit quaternions.
  const float u1 = engine::Random::value(), u2 = engine::Random::value(), u3 = engine::Random::value();
  const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  const float tau = 6.28318530718f;
  return {a * std::sin(tau * u2), a * std::cos(tau * u2), b * std::sin(tau * u3), b * std::cos(tau * u3)};
}
}  // namespace

// The shards are found when the cracked model is first shown, so the first tap finds them.
void PiggyBankBroken::Awake() {
  piggyBank = GetComponentInParent<PiggyBank>(true);
  for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true)) rigidbodies.push_back(body);
  startScale = transform()->localScale();
}

void PiggyBankBroken::CrackTap(int count) {
  // One random turn is drawn per tap and shared by the shards; k below sets how strongly it is
  // mixed in, from 0.1 on the first tap to 0.3 on the third.
  const glm::quat q = RandomRotation();
  for (const auto& body : rigidbodies) {
    if (!body) continue;
    engine::Transform* shard = body->transform();
    engine::Tweens::Shake(shard, engine::PoseChannel::Rotation, kShakeSeconds, glm::vec3(5.0f), 10,
                          30.0f + 20.0f * static_cast<float>(count), true);
    const float k = 0.1f * static_cast<float>(count);
    glm::quat r = shard->localRotation();
    // A weighted sum of two quaternions is not of unit length, so it must be normalized before it
    // is a valid rotation again.
    r = glm::quat(r.w + q.w * k, r.x + q.x * k, r.y + q.y * k, r.z + q.z * k);
    shard->SetLocalRotation(glm::normalize(r));
    // The shrink builds on the current scale: three taps leave 0.9 * 0.9 * 0.9 = 0.729 of it.
    shard->SetLocalScale(shard->localScale() * kShardShrink);
  }
  // The model's growth starts from startScale instead, so it does not compound: 1.08, 1.16, then
  // 1.24 times.
  engine::Tweens::Scale(transform(), startScale * (1.0f + 0.08f * static_cast<float>(count)), kGrowSeconds)
      .WithEase(engine::Ease::OutCubic);
}
