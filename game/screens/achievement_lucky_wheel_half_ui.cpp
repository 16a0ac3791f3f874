/*
 * Runs the offer to multiply a challenge's earned money and pays out the result. A tap asks for
 * the ad; its success takes the claim from the multiplier bar, updates the earned-money and retry
 * panels and starts PayOut, while failure and refusal go straight to the retry side. buttonLock is
 * set by whichever outcome comes first, and later ones then return at once.
 */
#include "game/screens/achievement_lucky_wheel_half_ui.h"

#include "engine/tween/tweens.h"
#include "game/level/game_play_manager.h"
#include "game/level/level_hooks.h"
#include "game/piggy_bank/multiplier_bar.h"
#include "game/screens/achievement_earned_money_ui.h"
#include "game/screens/achievement_retry_ui.h"
#include "game/screens/rewarded_offer.h"
#include "game/screens/ui_achievement_end.h"
#include "game/screens/ui_currency.h"
#include "game/services/ad_placements.h"

namespace {
// Looked up anew for each use; the callers accept null and then leave out the steps that need the
// challenge end.
UIAchievementEnd* End(const engine::Component& panel) { return panel.GetComponentInParent<UIAchievementEnd>(true); }

// A coin worth `value` reaches the level's working currency: through the currency counter's
// flight from a viewport point when the HUD has one, else at once.
void PayCoin(glm::vec3 from, const engine::Template& coin, float value) {
  const auto& flow = LevelHooks::Current().hud.currencyFlow;
  if (flow.CheckFilled()) {
    flow(from, coin, value);
  } else if (GamePlayManager::Instance) {
    GamePlayManager::Instance->SetLevelCurrency(GamePlayManager::Instance->LevelCurrency() + value);
  }
}
}  // namespace

// Nine equal coins are summed in float and the last takes what is left, so the division's rounding
// doesn't change the total. A claim of 25 gives nine coins of 2.5, 22.5 together, and a last one
// of 2.5.
std::vector<float> AchievementLuckyWheelHalfUI::CoinValues(float claim) {
  std::vector<float> coins(kCoins, claim / kCoins);
  float paid = 0;
  for (int i = 0; i + 1 < kCoins; ++i) paid += coins[static_cast<std::size_t>(i)];
  coins.back() = claim - paid;
  return coins;
}

void AchievementLuckyWheelHalfUI::ActivateNoThanksButton() {
  if (luckyWheelNoThanksButton) {
    luckyWheelNoThanksButton->SetActive(false);
    ActivateButtonAfterTime(luckyWheelNoThanksButton.get());
  }
}

void AchievementLuckyWheelHalfUI::CloseLuckyWheel() {
  if (luckyWheel) engine::Tweens::Scale(luckyWheel->transform(), glm::vec3(0.0f), kPauseSeconds).WithEase(engine::Ease::Linear);
}

void AchievementLuckyWheelHalfUI::OnLuckyWheelRewardButtonTap() {
  if (buttonLock) return;
  // buttonLock stays unset here because both answers test it: set at this point, it would make
  // LuckyWheelRewardSuccess return without paying. Until the answer comes, rewardPending is what
  // marks the request.
  AskRewardedOnce(this, &AchievementLuckyWheelHalfUI::rewardPending, Halvork::AdPlacements::AchievementLuckyChard,
                  &AchievementLuckyWheelHalfUI::LuckyWheelRewardSuccess, &AchievementLuckyWheelHalfUI::MoneyRewardFail,
                  &AchievementLuckyWheelHalfUI::MoneyRewardFail);
}

void AchievementLuckyWheelHalfUI::LuckyWheelRewardSuccess() {
  if (buttonLock) return;
  buttonLock = true;
  activateLock = true;
  UIAchievementEnd* end = End(*this);
  // Read before UpdateHigher starts changing earnedMoney. It is the bar's base amount, the claim
  // itself when there is no bar, and 0 when there is no earned-money panel.
  const float shown = end && end->AchievementEarnedMoneyUI ? end->AchievementEarnedMoneyUI->earnedMoney : 0.0f;
  float claim = shown;
  if (luckyWheel) {
    luckyWheel->oldEarnedMoney = shown;
    claim = luckyWheel->ClaimButton();
  }
  if (end && end->AchievementEarnedMoneyUI) end->AchievementEarnedMoneyUI->UpdateHigher(claim);
  if (end && end->AchievementRetryUI) end->AchievementRetryUI->UpdateMoneyText(claim);
  StartCoroutine(PayOut(claim));
}

// Switches the currency canvas on for the flight and off again after a second pause, and only then
// opens the retry side.
engine::Coroutine AchievementLuckyWheelHalfUI::PayOut(float claim) {
  co_await engine::WaitForSeconds(kPauseSeconds);
  LevelHooks::Current().hud.toggleCurrencyCanvas(true);
  // Coins start at the bar's claim text, or at this panel's own position without a bar or text.
  const glm::vec3 from = UICurrency::ViewportPointOf(luckyWheel && luckyWheel->ClaimTextAd ? *luckyWheel->ClaimTextAd->transform() : *transform());
  for (const float value : CoinValues(claim)) {
    PayCoin(from, moneyUITemplate, value);
    // One coin a frame, so the ten set off one after another instead of together.
    co_await engine::NextFrame();
  }
  co_await engine::WaitForSeconds(kPauseSeconds);
  LevelHooks::Current().hud.toggleCurrencyCanvas(false);
  if (UIAchievementEnd* end = End(*this)) end->InitializeRetryUI();
}

// Goes through the no-thanks path, whose buttonLock test also drops a failure that arrives after a
// choice.
void AchievementLuckyWheelHalfUI::MoneyRewardFail() { OnLuckyWheelNoThanksButtonTap(); }

void AchievementLuckyWheelHalfUI::OnLuckyWheelNoThanksButtonTap() {
  if (buttonLock) return;
  buttonLock = true;
  if (UIAchievementEnd* end = End(*this)) end->InitializeRetryUI();
}
