/*
 * Drives one skin's card in the shop. Both ways of buying, currency and rewarded ad, end in the
 * same success step, which unlocks the skin and then selects it. Selecting raises the shop's
 * event, and each card subscribed to it redraws its groups and buttons. The lock keeps a second
 * purchase from starting while one is under way.
 */
#include "game/home/animal_bank_ui.h"

#include "game/home/ui_home_manager.h"
#include "game/home/ui_shop.h"
#include "game/level/game_play_manager.h"
#include "game/money/calculator.h"
#include "game/player/data_manager.h"
#include "game/screens/rewarded_offer.h"
#include "game/services/ad_placements.h"

namespace {
// A card may lack some of its groups; an unset one is skipped.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void AnimalBankUI::Initialize(const AnimalBank* bank, ::UIShop* shop) {
  animalBank = bank;
  UIShop = shop;
  if (AdIcon) {
    if (UIHomeManager::Instance) UIHomeManager::Instance->AdIcons.emplace_back(AdIcon.get());
    if (GamePlayManager::Instance) AdIcon->SetSprite(GamePlayManager::Instance->GetAdIcon());
  }
  // The card redraws on selections made by other cards too, which is how the previously selected
  // one loses its mark. The subscription is kept in a member so that it lasts with the card.
  if (shop) selected_ = shop->OnSelectEvent.Subscribe([this] { UpdateUIGroup(); });
  if (AnimalBankImg && bank) AnimalBankImg->SetSprite(bank->ShopImage);
  const std::string price = bank ? Calculator::PlainNumberText(bank->MarketValue) : "";
  if (CashAmounTxt) CashAmounTxt->SetText(price);
  if (CashAmountForRwButtonTxt) CashAmountForRwButtonTxt->SetText(price);
  UpdateUIGroup();
}

void AnimalBankUI::UpdateUIGroup() {
  if (!animalBank) return;
  const bool owned = animalBank->IsUnlock();
  const bool selected = animalBank->IsSelected();
  Show(UnlockGroup, owned);
  Show(LockGroup, !owned);
  Show(SelectedGroup, selected);
  Show(UnSelectedGroup, !selected);
  // A balance equal to the price counts as enough, the same rule the cash purchase applies.
  const bool affordable = DataManager::Currency() >= animalBank->MarketValue;
  Show(CashButton, affordable);
  Show(RewardButton, !affordable);
}

void AnimalBankUI::OnSelectButtonClick() {
  if (!animalBank) return;
  {
    // The skins are all cleared before this one is set, which leaves exactly one selected. The
    // batch is committed and closed before the event goes out, so listeners see the finished
    // choice.
    DataManager::Batch selection;
    for (const AnimalBank* bank : ::UIShop::Banks()) bank->SetIsSelected(false);
    animalBank->SetIsSelected(true);
    selection.Commit();
  }
  if (UIShop) UIShop->OnSelectEvent.Invoke();
}

void AnimalBankUI::OnRewardButtonTap() {
  if (buttonLock) return;
  buttonLock = true;
  // The lock is released on all three outcomes; if one left it held, both buy buttons would stay
  // dead.
  AskRewarded(this, Halvork::AdPlacements::PennyBankShopPurchase, &AnimalBankUI::RewardSuccess, &AnimalBankUI::ReleaseLock,
              &AnimalBankUI::ReleaseLock);
}

void AnimalBankUI::OnCashButtonClick() {
  if (buttonLock || !animalBank) return;
  buttonLock = true;
  const float currency = DataManager::Currency();
  if (currency < animalBank->MarketValue) {
    buttonLock = false;
    return;
  }
  // Paid before the unlock, because the selection that follows makes the cards compare their
  // prices with the new balance.
  DataManager::SetCurrency(currency - animalBank->MarketValue);
  RewardSuccess();
}

void AnimalBankUI::RewardSuccess() {
  if (animalBank) animalBank->SetIsUnlock(true);
  OnSelectButtonClick();
  buttonLock = false;
}
