/*
 * Pays out the bank's money, multiplied or as it is. A claim starts two coroutines side by side:
 * CountUp animates the label, while AfterClaim waits, deals the extra and hides the panel. A
 * decline or failed ad hides the panel at once and collects the table. Both ends pass through
 * buttonLock, so only the first one counts.
 */
#include "game/screens/end_money_ui.h"

#include <algorithm>

#include "game/level/game_play_manager.h"
#include "game/level/level_hooks.h"
#include "game/money/calculator.h"
#include "game/money/money_manager.h"
#include "game/money/money_spawner.h"
#include "game/piggy_bank/piggy_bank_ui.h"
#include "game/player/data_manager.h"
#include "game/screens/rewarded_offer.h"
#include "game/services/ad_placements.h"

namespace {
float PiggyMoney() { return GamePlayManager::Instance ? GamePlayManager::Instance->moneyInPiggyCurrent : 0.0f; }

void Show(const engine::Ref<engine::GameObject>& button, bool shown) {
  if (button) button->SetActive(shown);
}
}  // namespace

void EndMoneyUI::InitializeMoneyUI() {
  const float money = PiggyMoney();
  if (endMoneyTxt) endMoneyTxt->SetText(Calculator::DollarText(money));
  // The bar gets the same sum as the label, read once.
  if (multiplierBar) multiplierBar->oldEarnedMoney = money;
  if (DataManager::FirstPiggyBankFill()) {
    Show(moneyFreeRewardButton, true);
    Show(moneyAdRewardButton, false);
  } else {
    Show(moneyFreeRewardButton, false);
    Show(moneyAdRewardButton, true);
    ActivateButtonAfterTime(moneyNoThanksButton.get());
  }
}

void EndMoneyUI::OnMoneyRewardButtonTap() {
  if (buttonLock) return;
  // buttonLock is left open here on purpose of the answer: both handlers return at once when it is
  // set. Until the answer comes, rewardPending holds back further taps.
  AskRewardedOnce(this, &EndMoneyUI::rewardPending, Halvork::AdPlacements::LuckyChard, &EndMoneyUI::MoneyRewardSuccess,
                  &EndMoneyUI::MoneyRewardFail, &EndMoneyUI::MoneyRewardFail);
}

void EndMoneyUI::OnMoneyFreeButtonTap() { MoneyRewardSuccess(); }

void EndMoneyUI::MoneyRewardSuccess() {
  if (buttonLock) return;
  buttonLock = true;
  activateLock = true;
  const float start = PiggyMoney();
  // With 100 in the bank and a claim of 300, the label counts from 100 to 300 and 200 is dealt.
  // Without a bar the claim equals the start and the extra is 0.
  const float claim = multiplierBar ? multiplierBar->ClaimButton() : start;
  StartCoroutine(CountUp(start, claim));
  // The bar never lowers the money; what it adds is dealt onto the table.
  StartCoroutine(AfterClaim(std::max(0.0f, claim - start)));
}

engine::Coroutine EndMoneyUI::CountUp(float from, float claim) {
  const float step = PiggyBankUI::CountUpStep(from, claim);
  float value = from;
  while (true) {
    // The step has to be positive while the claim is above the start, or the loop would never end.
    // The value that reaches or passes the claim is not shown; the exact claim is written after
    // the loop.
    value += step;
    if (value >= claim) break;
    if (endMoneyTxt) endMoneyTxt->SetText(Calculator::DollarText(PiggyBankUI::CentsHalfEven(value)));
    co_await engine::NextFrame();
  }
  if (endMoneyTxt) endMoneyTxt->SetText(Calculator::DollarText(claim));
}

engine::Coroutine EndMoneyUI::AfterClaim(float extra) {
  co_await engine::WaitForSeconds(kAfterClaimSeconds);
  LevelHooks::Current().hud.toggleCurrencyCanvas(true);
  if (MoneySpawner::Instance) MoneySpawner::Instance->SpawnWheelMoney(extra);
  // Comes last because hiding the panel stops its coroutines.
  gameObject()->SetActive(false);
}

void EndMoneyUI::OnMoneyNoThanksButtonTap() {
  if (buttonLock) return;
  buttonLock = true;
  gameObject()->SetActive(false);
  LevelHooks::Current().hud.toggleCurrencyCanvas(true);
  if (MoneyManager::Instance) MoneyManager::Instance->CollectAllMoneys();
}

void EndMoneyUI::MoneyRewardFail() { OnMoneyNoThanksButtonTap(); }
