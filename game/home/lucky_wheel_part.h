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

  void Initilaizle(const LuckyWheelRewardData& reward);
  void Initilaizle();
};
