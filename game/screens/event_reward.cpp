/*
 * Turns a tapped pickup into its event, either after a rewarded ad or free through the same
 * success handler.
 */
#include "game/screens/event_reward.h"

#include "game/money/money_spawner.h"
#include "game/screens/event_reward_ui.h"

void EventReward::FlyingEventRewardButtonClick() {
  Ask(this, flyingEventRewardName, &EventReward::SuccesEventReward, &EventReward::FailEventReward);
}

void EventReward::SuccesEventReward() {
  // The pickup is dismissed first, yet StartEventReward still reads its fields, so Dismiss must
  // leave this object usable.
  Dismiss();
  StartEventReward();
}

void EventReward::FailEventReward() { Dismiss(); }

void EventReward::FreeFlyingReward() {
  TakeFree([this] { SuccesEventReward(); });
}

void EventReward::StartEventReward() {
  // The leading colons are needed because the member of the same name hides the enum inside the
  // class.
  if (RewardEventType == ::RewardEventType::cashRain) {
    if (MoneySpawner::Instance) MoneySpawner::Instance->CashRain(isTutorial);
  } else if (EventRewardUI::Instance) {
    EventRewardUI::Instance->DiscountForAllITemButtonClick();
  }
}
