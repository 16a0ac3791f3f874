#include "game/screens/event_reward.h"

#include "game/gameplay/money_spawner.h"
#include "game/screens/event_reward_ui.h"
#include "game/screens/ui_factory.h"

void EventReward::BindButton(bool tutorial) {
  button = GetComponentInChildren<engine::Button>(true);
  const engine::Ref<EventReward> self = this;
  UiFactory::OnClick(button.get(), [self, tutorial] {
    if (!self) return;
    tutorial ? self->FreeFlyingReward() : self->FlyingEventRewardButtonClick();
  });
}

void EventReward::FlyingEventRewardButtonClick() {
  Ask(this, flyingEventRewardName, &EventReward::SuccesEventReward, &EventReward::FailEventReward);
}

void EventReward::SuccesEventReward() {
  buttonLock = false;
  Hide();
  StartEventReward();
}

void EventReward::FailEventReward() {
  buttonLock = false;
  Hide();
}

void EventReward::FreeFlyingReward() {
  TakeFree([this] { SuccesEventReward(); });
}

void EventReward::StartEventReward() {
  if (RewardEventType == ::RewardEventType::cashRain) {
    if (MoneySpawner::Instance) MoneySpawner::Instance->CashRain(isTutorial);
  } else if (EventRewardUI::Instance) {
    EventRewardUI::Instance->DiscountForAllITemButtonClick();
  }
}
