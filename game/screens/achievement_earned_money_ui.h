#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

// The money a challenge earned, as the challenge end shows it: set at once, or counted up to a
// claim one step a frame.
class AchievementEarnedMoneyUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> earnedMoneyTxt;
  // The amount shown.
  float earnedMoney = 0;

  // Shows and keeps the challenge's earned money.
  void UpdateCollectedMoneyTxt(float value);
  // Counts up to `value` as the piggy bank's money counts: step (value - shown) / 25, at least a
  // cent, the text rounded to the cent with halves to even.
  void UpdateHigher(float value);

 private:
  engine::Coroutine CountUp(float target);
};
