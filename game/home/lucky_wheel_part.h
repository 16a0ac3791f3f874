#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/content/lucky_wheel_reward_data.h"

// One segment of the lucky wheel, in its currency look (with the amount) or its scratch look.
class LuckyWheelPart : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> CurrencyGroup;
  engine::Ref<engine::GameObject> ScracthGroup;
  engine::Ref<engine::Text> rewardAmountText;
  // Where the coins of a win start.
  engine::Ref<engine::Transform> RewardIconPos;

  // Shows the segment as a currency win of `reward` (the first form), or of the reward it already
  // has (the second).
  void Initilaizle(const LuckyWheelRewardData& reward);
  void Initilaizle();
};
