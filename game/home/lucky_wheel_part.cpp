/*
 * Switches a segment between two exclusive looks by toggling its groups; unset references are
 * skipped, and only the currency look writes the amount label.
 */
#include "game/home/lucky_wheel_part.h"

#include "game/money/calculator.h"

void LuckyWheelPart::Initilaizle(const LuckyWheelRewardData& reward) {
  if (CurrencyGroup) CurrencyGroup->SetActive(true);
  if (ScracthGroup) ScracthGroup->SetActive(false);
  if (rewardAmountText) rewardAmountText->SetText(Calculator::MoneyTextForUI(static_cast<float>(reward.RewardAmount)));
}

void LuckyWheelPart::Initilaizle() {
  if (CurrencyGroup) CurrencyGroup->SetActive(false);
  if (ScracthGroup) ScracthGroup->SetActive(true);
}
