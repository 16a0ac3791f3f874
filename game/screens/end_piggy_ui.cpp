/*
 * Offers the top-up and decides where the level end goes next. PiggyRewardSuccess changes the
 * money and fill steps held by GamePlayManager and refreshes the bank's display, then AfterTopUp
 * checks whether the bank is full. A full bank is made ready to crack and this panel hides;
 * otherwise the container opens the gift box. A decline or failed ad goes to the gift box
 * directly.
 */
#include "game/screens/end_piggy_ui.h"

#include "game/level/game_play_manager.h"
#include "game/money/money_manager.h"
#include "game/piggy_bank/piggy_bank.h"
#include "game/piggy_bank/piggy_bank_ui.h"
#include "game/player/data_manager.h"
#include "game/screens/rewarded_offer.h"
#include "game/screens/ui_game_end.h"
#include "game/services/ad_placements.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& button, bool shown) {
  if (button) button->SetActive(shown);
}
}  // namespace

void EndPiggyUI::ActivateNoThanksButton() {
  // A missing money manager counts as an empty table, so the player can still go on.
  if (!MoneyManager::Instance || MoneyManager::Instance->endMoneys.empty()) {
    Show(piggyContinueButton, true);
    Show(piggyRewardButton, false);
    return;
  }
  Show(piggyContinueButton, false);
  if (DataManager::FirstPiggyBankFill()) {
    Show(piggyRewardFreeButton, true);
    Show(piggyRewardButton, false);
  } else {
    Show(piggyRewardFreeButton, false);
    Show(piggyRewardButton, true);
    ActivateButtonAfterTime(piggyNoThanksButton.get());
  }
}

void EndPiggyUI::OnPiggy3xButtonTap() {
  if (buttonLock) return;
  // The lock is not taken here, because both answers check it and would do nothing; rewardPending
  // guards the time in between.
  AskRewardedOnce(this, &EndPiggyUI::rewardPending, Halvork::AdPlacements::PiggyFill, &EndPiggyUI::PiggyRewardSuccess,
                  &EndPiggyUI::PiggyRewardFail, &EndPiggyUI::PiggyRewardFail);
}

void EndPiggyUI::OnPiggyFreeButtonTap() { PiggyRewardSuccess(); }

void EndPiggyUI::OnPiggyNoThanksButtonTap() {
  if (buttonLock) return;
  buttonLock = true;
  if (::UIGameEnd* container = Container()) container->InitializeGiftBoxUI();
}

void EndPiggyUI::PiggyRewardFail() { OnPiggyNoThanksButtonTap(); }

void EndPiggyUI::PiggyRewardSuccess() {
  if (buttonLock) return;
  buttonLock = true;
  // The no-thanks button may still be waiting to pop in; hiding it below would not stop that, this
  // flag does.
  activateLock = true;
  Show(piggyRewardButton, false);
  Show(piggyNoThanksButton, false);
  Show(piggyRewardFreeButton, false);
  GamePlayManager* gamePlay = GamePlayManager::Instance.get();
  PiggyBank* bank = PiggyBank::Instance.get();
  // The default size keeps the divisions below usable when there is no bank.
  const float size = bank ? bank->piggyBankSize : PiggyBank::kDefaultSize;
  if (gamePlay) {
    const float collected = DataManager::LastCollectedMoney();
    // With 30 collected and a size of 10, the first fill adds 30 and 5 steps; a later one adds 60
    // and 2 steps.
    if (DataManager::FirstPiggyBankFill()) {
      gamePlay->moneyInPiggyCurrent += collected;
      gamePlay->piggyBankProgressCurrent += 0.5f * size;
    } else {
      gamePlay->moneyInPiggyCurrent += 2 * collected;
      gamePlay->piggyBankProgressCurrent += 2;
    }
    if (PiggyBankUI* display = bank ? bank->piggyBankUI.get() : nullptr) {
      display->UpdateHigher(gamePlay->moneyInPiggyCurrent);
      // The slider takes a share of the size, which can pass 1: 9 steps plus 2 in a bank of 10
      // give 1.1.
      display->UpdateSliderGivenValue(gamePlay->piggyBankProgressCurrent / size);
    }
  }
  StartCoroutine(AfterTopUp());
}

engine::Coroutine EndPiggyUI::AfterTopUp() {
  co_await engine::WaitForSeconds(kAfterTopUpSeconds);
  // The managers are looked up again, since they may have changed during the wait.
  GamePlayManager* gamePlay = GamePlayManager::Instance.get();
  PiggyBank* bank = PiggyBank::Instance.get();
  const float size = bank ? bank->piggyBankSize : PiggyBank::kDefaultSize;
  // Reaching or passing the size counts as full, so 10 of 10 and 11 of 10 both crack. Without a
  // game-play manager there is no progress to judge and the gift box follows.
  if (!gamePlay || gamePlay->piggyBankProgressCurrent / size < 1) {
    if (::UIGameEnd* container = Container()) container->InitializeGiftBoxUI();
    co_return;
  }
  if (bank) {
    bank->Crackable();
    if (bank->piggyBankUI) bank->piggyBankUI->ToggleCrackHand(true);
  }
  // The player taps the bank on the table now.
  gameObject()->SetActive(false);
}
