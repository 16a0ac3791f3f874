#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/templates.h"
#include "game/screens/flying_pickup.h"
#include "game/services/ad_placements.h"

// A money pickup: once its rewarded ad is granted, it throws its reward piece onto the table
// from under the touch.
class FlyingReward : public FlyingPickup {
 public:
  static constexpr float kTouchDepth = 3;

  engine::Template rewardTemplate;
  std::string flyingRewardName = Halvork::AdPlacements::FlyingReward;
  engine::Ref<engine::Button> rewardButton;

  void FlyingRewardButtonClick();
  void FreeFlyingReward();
  void SuccesReward();
  void FailReward();
  void SpawnFlyingReward();
  // The world point under the last touch, 3 in front of the main camera.
  static glm::vec3 GetWorldPos();

 protected:
  engine::Ref<engine::Button>& ButtonField() override { return rewardButton; }
  void RewardedTap() override { FlyingRewardButtonClick(); }
  void FreeTap() override { FreeFlyingReward(); }
};
