#include "game/screens/achievement_earned_money_ui.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/calculator.h"

std::string AchievementEarnedMoneyUI::MoneyText(float value) {
  return Calculator::DollarString() + Calculator::MoneyTextForUI(value);
}

void AchievementEarnedMoneyUI::UpdateCollectedMoneyTxt(float value) {
  earnedMoney = value;
  if (earnedMoneyTxt) earnedMoneyTxt->SetText(MoneyText(value));
}

void AchievementEarnedMoneyUI::UpdateHigher(float value) {
  StopAllCoroutines();
  StartCoroutine(CountUp(value));
}

engine::Coroutine AchievementEarnedMoneyUI::CountUp(float target) {
  const float step = std::max((target - earnedMoney) / kSteps, kLeastStep);
  float value = earnedMoney;
  while (value < target) {
    value += step;
    // nearbyint rounds halves to even.
    const float shown = std::min(static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0), target);
    UpdateCollectedMoneyTxt(shown);
    co_await engine::NextFrame();
  }
  UpdateCollectedMoneyTxt(target);
}
