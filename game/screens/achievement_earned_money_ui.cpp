/*
 * Shows an amount as dollar text and counts it up to a target over several frames. Each step goes
 * through UpdateCollectedMoneyTxt, so earnedMoney and the text move together.
 */
#include "game/screens/achievement_earned_money_ui.h"

#include <algorithm>

#include "game/money/calculator.h"
#include "game/piggy_bank/piggy_bank_ui.h"

void AchievementEarnedMoneyUI::UpdateCollectedMoneyTxt(float value) {
  earnedMoney = value;
  if (earnedMoneyTxt) earnedMoneyTxt->SetText(Calculator::DollarText(value));
}

void AchievementEarnedMoneyUI::UpdateHigher(float value) {
  // Stops a count still running, or two would write the text in turn; the new one goes on from the
  // amount reached.
  StopAllCoroutines();
  StartCoroutine(CountUp(value));
}

engine::Coroutine AchievementEarnedMoneyUI::CountUp(float target) {
  const float step = PiggyBankUI::CountUpStep(earnedMoney, target);
  // earnedMoney changes inside the loop, so the start is kept. From 10 with a step of 2 the third
  // pass gives 10 + 2 * 3 = 16, without adding up rounding errors.
  const double from = earnedMoney;
  const int steps = Calculator::CountSteps(target - earnedMoney, step);
  for (int i = 1; i <= steps; ++i) {
    const float value = static_cast<float>(from + static_cast<double>(step) * i);
    UpdateCollectedMoneyTxt(std::min(PiggyBankUI::CentsHalfEven(value), target));
    co_await engine::NextFrame();
    if (value >= target) break;
  }
  // Lands on the exact target, also when the loop made no step.
  UpdateCollectedMoneyTxt(target);
}
