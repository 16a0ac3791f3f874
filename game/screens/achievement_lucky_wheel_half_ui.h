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

  // Hides the no-thanks button and shows it again after the panel's pause.
  void ActivateNoThanksButton();
  // Shrinks the multiplier bar away.
  void CloseLuckyWheel();
  // Asks for the rewarded ad that multiplies the claim; a tap while it is open or after a choice
  // does nothing.
  void OnLuckyWheelRewardButtonTap();
  // The ad was watched: the bar's claim flies to the currency counter as ten coins, then the retry
  // side follows.
  void LuckyWheelRewardSuccess();
  // The ad failed or was skipped: as no thanks.
  void MoneyRewardFail();
  // Leaves the claim and opens the retry side; a second tap does nothing.
  void OnLuckyWheelNoThanksButtonTap();
  // The ten coin values for a claim: a tenth each, the last carrying the rest.
  static std::vector<float> CoinValues(float claim);

 private:
  engine::Coroutine PayOut(float claim);
};
