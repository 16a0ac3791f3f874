#pragma once

#include <string>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/piggy_bank/multiplier_bar.h"
#include "game/screens/end_ui_base.h"

// The cracked bank's money: a rewarded ad (free on the very first fill) multiplies it by the
// zone under the swinging pointer and deals the extra onto the table; a decline or a failed
// ad collects the table as it is. Either way the table's money goes to the currency counter.
class EndMoneyUI : public EndUIBase {
 public:
  static constexpr float kAfterClaimSeconds = 0.5f;

  engine::Ref<MultiplierBar> multiplierBar;
  engine::Ref<engine::GameObject> moneyNoThanksButton;
  engine::Ref<engine::GameObject> moneyAdRewardButton;
  engine::Ref<engine::GameObject> moneyFreeRewardButton;
  engine::Ref<engine::Text> endMoneyTxt;
  bool buttonLock = false;
  // A rewarded ad has been asked for and has not answered yet.
  bool rewardPending = false;

  // Shows the money out of the bank with the multiplier bar swinging (a free claim on the first
  // fill).
  void InitializeMoneyUI();
  // Asks for the rewarded ad that claims the bar's multiple; a tap while it is open or after a
  // choice does nothing.
  void OnMoneyRewardButtonTap();
  // The first fill's free claim: as a watched ad.
  void OnMoneyFreeButtonTap();
  // Takes the money as it is: the pieces fly to the counter and the ranking follows; a second tap
  // does nothing.
  void OnMoneyNoThanksButtonTap();
  // The claim: the money counts up to the bar's multiple, then is collected.
  void MoneyRewardSuccess();
  // The ad failed or was skipped: as no thanks.
  void MoneyRewardFail();

 private:
  engine::Coroutine CountUp(float from, float claim);
  engine::Coroutine AfterClaim(float extra);
};
