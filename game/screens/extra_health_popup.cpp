/*
 * Wires the popup's buttons and sells one heart by either of two paths, both of which end in
 * GiveExtraHealth, where the heart is added and the popup hidden. The ad path holds a lock from
 * the tap until one of its result callbacks opens it. The currency path puts payment and heart
 * into one batch.
 */
#include "game/screens/extra_health_popup.h"

#include "game/money/calculator.h"
#include "game/player/data_manager.h"
#include "game/screens/rewarded_offer.h"

void ExtraHealthPopup::Awake() {
  if (rewardBButto) rewardBButto->clicked() += [this] { OnRewardTap(); };
  if (currencyButton) currencyButton->clicked() += [this] { OnCurrenyTap(); };
  if (closeButton) closeButton->clicked() += [this] { OnCloseTap(); };
  SetUI();
}

void ExtraHealthPopup::SetUI() {
  if (buyAmountText) buyAmountText->SetText(Calculator::MoneyTextForUI(static_cast<float>(BuyAmount)));
  CheckCurrencyButton();
}

void ExtraHealthPopup::CheckCurrencyButton() {
  if (currencyButton) currencyButton->gameObject()->SetActive(DataManager::Currency() >= static_cast<float>(BuyAmount));
}

void ExtraHealthPopup::OnRewardTap() {
  if (rewardLock_) return;
  rewardLock_ = true;
  AskRewarded(this, rewardKey, &ExtraHealthPopup::RewardGranted, &ExtraHealthPopup::ReleaseRewardLock,
              &ExtraHealthPopup::ReleaseRewardLock);
}

void ExtraHealthPopup::RewardGranted() {
  rewardLock_ = false;
  GiveExtraHealth();
}

void ExtraHealthPopup::OnCurrenyTap() {
  const float currency = DataManager::Currency();
  // The button's visibility dates from the last CheckCurrencyButton, so the balance is tested
  // again on the tap. At the default price 50 pays and leaves 0, while 49 changes nothing.
  if (currency < static_cast<float>(BuyAmount)) return;
  {
    DataManager::Batch purchase;
    DataManager::SetCurrency(currency - static_cast<float>(BuyAmount));
    GiveExtraHealth();
    purchase.Commit();
  }
  CheckCurrencyButton();
}

void ExtraHealthPopup::GiveExtraHealth() {
  DataManager::SetAchievementHearth(DataManager::AchievementHearth() + 1);
  gameObject()->SetActive(false);
}

void ExtraHealthPopup::OnCloseTap() { gameObject()->SetActive(false); }
