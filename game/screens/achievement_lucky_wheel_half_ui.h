#pragma once

#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "game/screens/end_ui_base.h"

class MultiplierBar;

// The challenge end's multiplier offer: a rewarded ad multiplies the star reward, which then
// flies to the currency counter in ten coins that add up to it exactly.
class AchievementLuckyWheelHalfUI : public EndUIBase {
 public:
  static constexpr int kCoins = 10;
  static constexpr float kPauseSeconds = 0.5f;

  // Multiplies the star reward under its pointer; scaled away when the offer ends. Without a
  // bar the claim is the star reward.
  engine::Ref<MultiplierBar> luckyWheel;
  engine::Ref<engine::GameObject> luckyWheelNoThanksButton;
  engine::Template moneyUITemplate;
  bool buttonLock = false;
  // A rewarded ad has been asked for and has not answered yet.
  bool rewardPending = false;

  void ActivateNoThanksButton();
  void CloseLuckyWheel();
  void OnLuckyWheelRewardButtonTap();
  void LuckyWheelRewardSuccess();
  void MoneyRewardFail();
  void OnLuckyWheelNoThanksButtonTap();
  // The ten coin values for a claim: a tenth each, the last carrying the rest.
  static std::vector<float> CoinValues(float claim);

 private:
  engine::Coroutine PayOut(float claim);
};
