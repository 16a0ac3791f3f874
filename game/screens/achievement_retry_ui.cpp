/*
 * Offers a replay of the challenge for a rewarded ad, next to a way onward. OpenRetryButton lays
 * out the buttons by star count, and the taps and ad answers then lead either to
 * AchievementManager, which starts the level again, or to the challenge end's ContinueButtonClick.
 * The first outcome sets buttonLock, which turns away the others.
 */
#include "game/screens/achievement_retry_ui.h"

#include "engine/tween/tweens.h"
#include "game/challenge/achievement_manager.h"
#include "game/level/game_play_manager.h"
#include "game/money/calculator.h"
#include "game/screens/rewarded_offer.h"
#include "game/screens/ui_achievement_end.h"
#include "game/services/ad_placements.h"

namespace {
UIAchievementEnd* End(const engine::Component& panel) { return panel.GetComponentInParent<UIAchievementEnd>(true); }
}  // namespace

void AchievementRetryUI::OpenRetryButton() {
  UIAchievementEnd* end = End(*this);
  // Without a challenge end the stars count as not all won, so the retry is offered.
  const bool allStars = end && end->starCount >= 3;
  if (allStars) {
    if (RetryButton) RetryButton->gameObject()->SetActive(false);
    if (ContinueButton) {
      ContinueButton->SetLocalScale(glm::vec3(kBigContinueScale));
      ContinueButton->gameObject()->SetActive(true);
    }
    return;
  }
  if (RetryButton) {
    // Scaled to zero before it is activated, so it doesn't appear at full size before growing.
    RetryButton->SetLocalScale(glm::vec3(0.0f));
    RetryButton->gameObject()->SetActive(true);
    engine::Tweens::Scale(RetryButton.get(), glm::vec3(1.0f), kRetryGrowSeconds).WithEase(engine::Ease::Linear);
  }
  if (ContinueButton) {
    ContinueButton->gameObject()->SetActive(false);
    ActivateButtonAfterTime(ContinueButton->gameObject());
  }
}

void AchievementRetryUI::UpdateMoneyText(float value) {
  if (moneyTxt) moneyTxt->SetText(Calculator::DollarText(value));
}

void AchievementRetryUI::OnRetryRewardButtonTap() {
  if (buttonLock) return;
  // The lock is left to the answers: both return at once when buttonLock is set.
  AskRewardedOnce(this, &AchievementRetryUI::rewardPending, Halvork::AdPlacements::AchievementRetry,
                  &AchievementRetryUI::RetryRewardSuccess, &AchievementRetryUI::RetryRewardFail,
                  &AchievementRetryUI::RetryRewardFail);
}

void AchievementRetryUI::RetryRewardSuccess() {
  if (buttonLock) return;
  buttonLock = true;
  activateLock = true;
  AchievementManager* challenges = AchievementManager::Instance.get();
  // The active level is read before EventCheck runs and started again after it; with no manager or
  // no active level nothing is restarted.
  const AchievementLevel* level = challenges ? challenges->ActiveAchievementLevel : nullptr;
  if (GamePlayManager::Instance) GamePlayManager::Instance->EventCheck(false);
  // Asks for the game scene in the same frame, so the challenge is played again.
  if (challenges && level) challenges->ActivateAchievementLevel(level);
}

void AchievementRetryUI::RetryRewardFail() {
  if (buttonLock) return;
  buttonLock = true;
  // Goes onward as a continue tap does, but without asking for an interstitial.
  if (UIAchievementEnd* end = End(*this)) end->ContinueButtonClick();
}

void AchievementRetryUI::OnContinueButtonTap() {
  if (buttonLock) return;
  buttonLock = true;
  // Asked for after the lock is taken, so a second tap can't ask again. No callback is passed:
  // ContinueButtonClick follows as soon as this call returns.
  AskInterstitial(Halvork::AdPlacements::AchievementContinue);
  if (UIAchievementEnd* end = End(*this)) end->ContinueButtonClick();
}
