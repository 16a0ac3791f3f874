/*
 * Turns a tap into money on the table: the rewarded tap asks for the ad, the free one goes through
 * TakeFree, and both successes meet in SuccesReward, which dismisses the pickup before spawning.
 */
#include "game/screens/flying_reward.h"

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "game/money/money_spawner.h"

void FlyingReward::FlyingRewardButtonClick() {
  Ask(this, flyingRewardName, &FlyingReward::SuccesReward, &FlyingReward::FailReward);
}

void FlyingReward::SuccesReward() {
  Dismiss();
  SpawnFlyingReward();
}

void FlyingReward::FailReward() { Dismiss(); }

void FlyingReward::FreeFlyingReward() {
  TakeFree([this] { SuccesReward(); });
}

void FlyingReward::SpawnFlyingReward() {
  if (MoneySpawner::Instance && rewardTemplate) MoneySpawner::Instance->RewardSpawn(rewardTemplate, GetWorldPos());
}

glm::vec3 FlyingReward::GetWorldPos() {
  // Read when the reward is granted, not when the pickup was tapped. Without a main camera the
  // result is the world origin.
  const glm::vec2 touch = engine::Input::pointerPosition();
  const engine::Camera* camera = engine::Camera::main();
  return camera ? camera->ScreenToWorldPoint({touch.x, touch.y, kTouchDepth}) : glm::vec3(0.0f);
}
