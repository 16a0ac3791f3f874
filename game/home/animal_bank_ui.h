#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/piggy_bank/animal_bank.h"

class UIShop;

// One skin's card in the shop: owned or locked, selected or not, and bought for currency or
// through a rewarded ad. The buy buttons follow the currency when the card updates, that is
// at creation and after every selection.
class AnimalBankUI : public engine::Behaviour {
 public:
  const AnimalBank* animalBank = nullptr;
  engine::Ref<engine::Image> AnimalBankImg;
  engine::Ref<engine::GameObject> UnlockGroup;
  engine::Ref<engine::GameObject> LockGroup;
  engine::Ref<engine::GameObject> SelectedGroup;
  engine::Ref<engine::GameObject> UnSelectedGroup;
  engine::Ref<engine::GameObject> RewardButton;
  engine::Ref<engine::GameObject> CashButton;
  engine::Ref<engine::Text> CashAmounTxt;
  engine::Ref<engine::Text> CashAmountForRwButtonTxt;
  engine::Ref<engine::Image> AdIcon;
  engine::Ref<::UIShop> UIShop;
  bool buttonLock = false;

  // Shows `bank` as a card of `shop`: its price, its ad icon and whether it is owned and in use.
  void Initialize(const AnimalBank* bank, ::UIShop* shop);
  // Shows the groups that fit the skin now: owned or locked, in use or not, affordable or not.
  void UpdateUIGroup();
  // Puts this skin in use (the others out, in one write) and tells the shop.
  void OnSelectButtonClick();
  // Buys the skin with a rewarded ad; a tap while an offer is open does nothing.
  void OnRewardButtonTap();
  // Buys the skin with currency; a tap the currency cannot pay for does nothing.
  void OnCashButtonClick();
  // The skin is owned and selected at once.
  void RewardSuccess();

 private:
  void ReleaseLock() { buttonLock = false; }

  engine::Subscription selected_;
};
