#pragma once

#include <string>

#include "game/screens/flying_pickup.h"
#include "game/services/ad_placements.h"

enum class RewardEventType { blackFriday = 0, cashRain = 1 };

// An event pickup: once its rewarded ad is granted, it starts a cash rain or the discount on
// every basket of the level.
class EventReward : public FlyingPickup {
 public:
  static constexpr const char* kDefaultPlacement = Halvork::AdPlacements::FlyingEventReward;

  ::RewardEventType RewardEventType = ::RewardEventType::cashRain;
  std::string flyingEventRewardName = kDefaultPlacement;
  engine::Ref<engine::Button> button;

  // Asks for the pickup's rewarded ad (its lock set until the result).
  void FlyingEventRewardButtonClick();
  // The tutorial's free pickup: taken without an ad.
  void FreeFlyingReward();
  // The ad was watched: the pickup goes and its event starts.
  void SuccesEventReward();
  // Starts the event: the cash rain, or the discount for all items.
  void StartEventReward();
  // The ad failed or was skipped: the pickup goes.
  void FailEventReward();

 protected:
  engine::Ref<engine::Button>& ButtonField() override { return button; }
  void RewardedTap() override { FlyingEventRewardButtonClick(); }
  void FreeTap() override { FreeFlyingReward(); }
};
