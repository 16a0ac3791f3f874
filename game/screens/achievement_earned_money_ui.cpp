/*
 * Shows an amount of money and counts it up frame by frame, with earnedMoney holding the last
 * amount shown so that a new count starts from there.
 */
#include "game/screens/achievement_earned_money_ui.h"

#include <algorithm>

#include "game/gameplay/calculator.h"
#include "game/gameplay/piggy_bank_ui.h"

void AchievementEarnedMoneyUI::UpdateCollectedMoneyTxt(float value) {
  earnedMoney = value;
  if (earnedMoneyTxt) earnedMoneyTxt->SetText(Calculator::DollarText(value));
}

void AchievementEarnedMoneyUI::UpdateHigher(float value) {
  // Two counts running together would both write the amount, so an earlier one is stopped first.
  StopAllCoroutines();
  StartCoroutine(CountUp(value));
}

engine::Coroutine AchievementEarnedMoneyUI::CountUp(float target) {
  const float step = PiggyBankUI::CountUpStep(earnedMoney, target);
  float value = earnedMoney;
  while (value < target) {
    value += step;
    // The running sum stays unrounded so that rounding errors do not pile up, and the minimum
    // keeps the last step from overshooting the target.
    UpdateCollectedMoneyTxt(std::min(PiggyBankUI::CentsHalfEven(value), target));
    co_await engine::NextFrame();
  }
  UpdateCollectedMoneyTxt(target);
}
