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

  // Asks for the pickup's rewarded ad (its lock set until the result).
  void FlyingRewardButtonClick();
  // The tutorial's free pickup: taken without an ad.
  void FreeFlyingReward();
  // The ad was watched: the pickup goes and its reward falls onto the table.
  void SuccesReward();
  // The ad failed or was skipped: the pickup goes.
  void FailReward();
  // Throws the pickup's reward onto the table from the pickup's place.
  void SpawnFlyingReward();
  // The world point under the last touch, 3 in front of the main camera.
  static glm::vec3 GetWorldPos();

 protected:
  engine::Ref<engine::Button>& ButtonField() override { return rewardButton; }
  void RewardedTap() override { FlyingRewardButtonClick(); }
  void FreeTap() override { FreeFlyingReward(); }
};
