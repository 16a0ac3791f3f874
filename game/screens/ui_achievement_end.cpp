/*
 * Fills the end panel from the star count of the challenge manager. Open turns on every child and
 * InitializeStars then hides what the result does not call for: no stars leads to the fail layout,
 * one or more to the success layout with the lucky wheel. The count is kept in starCount, which
 * ContinueButtonClick later hands back to the manager.
 */
#include "game/screens/ui_achievement_end.h"

#include "game/challenge/achievement_manager.h"
#include "game/level/game_play_manager.h"
#include "game/level/level_hooks.h"
#include "game/piggy_bank/multiplier_bar.h"
#include "game/screens/achievement_earned_money_ui.h"
#include "game/screens/achievement_lucky_wheel_half_ui.h"
#include "game/screens/achievement_retry_ui.h"

namespace {
// Takes a reference to either a game object or a component, and switches the object itself or the
// one the component sits on. An unset reference is skipped, so a layout may lack parts.
template <class T>
void Show(const engine::Ref<T>& part, bool shown) {
  if (!part) return;
  if constexpr (std::is_same_v<T, engine::GameObject>) {
    part->SetActive(shown);
  } else {
    part->gameObject()->SetActive(shown);
  }
}
}  // namespace

void UIAchievementEnd::Open() {
  if (opened_) return;
  opened_ = true;
  // The children must be switched on before InitializeStars; the other way round, the parts it
  // hides would show again.
  for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(true);
  InitializeStars();
}

void UIAchievementEnd::InitializeStars() {
  for (const auto& star : Stars) Show(star, false);
  const AchievementManager* challenges = AchievementManager::Instance.get();
  // Without a challenge manager the count is 0 and the fail layout appears.
  starCount = challenges ? challenges->GetStarCount() : 0;
  starCount == 0 ? InitializeFailUI() : InitializeSuccessUI();
  for (std::size_t i = 0; i < Stars.size() && static_cast<int>(i) < starCount; ++i) Show(Stars[i], true);
  const AchievementLevel* level = challenges ? challenges->ActiveAchievementLevel : nullptr;
  earnedMoney = 0;
  // Rewards are listed by star count from one star up: 2 stars read entry 1. With no stars, no
  // active level or a list too short for the count, the reward stays 0.
  if (level && starCount > 0 && static_cast<std::size_t>(starCount) <= level->starRewardValue.size()) {
    earnedMoney = level->starRewardValue[static_cast<std::size_t>(starCount - 1)];
  }
  if (AchievementEarnedMoneyUI) AchievementEarnedMoneyUI->UpdateCollectedMoneyTxt(earnedMoney);
  if (AchievementRetryUI) AchievementRetryUI->UpdateMoneyText(earnedMoney);
}

// The wheel's object is shown before its no-thanks button is activated.
void UIAchievementEnd::InitializeSuccessUI() {
  Show(AchievementFailUI, false);
  Show(AchievementRetryUI, false);
  Show(AchievementEarnedMoneyUI, true);
  Show(AchievementSuccessUI, true);
  Show(AchievementLuckyWheelHalfUI, true);
  if (AchievementLuckyWheelHalfUI) AchievementLuckyWheelHalfUI->ActivateNoThanksButton();
}

// The wheel inside the half panel is switched off separately, before the panel that refers to it.
void UIAchievementEnd::InitializeFailUI() {
  LevelHooks::Current().hud.toggleCurrencyCanvas(false);
  Show(AchievementSuccessUI, false);
  if (AchievementLuckyWheelHalfUI) Show(AchievementLuckyWheelHalfUI->luckyWheel, false);
  Show(AchievementLuckyWheelHalfUI, false);
  Show(AchievementEarnedMoneyUI, false);
  Show(AchievementFailUI, true);
  Show(AchievementRetryUI, true);
  if (AchievementRetryUI) AchievementRetryUI->OpenRetryButton();
}

// Swaps the wheel and earned money for the retry part, closing the wheel before its panel is
// hidden. The success and fail groups, the stars and earnedMoney stay as they were.
void UIAchievementEnd::InitializeRetryUI() {
  LevelHooks::Current().hud.toggleCurrencyCanvas(false);
  if (AchievementLuckyWheelHalfUI) AchievementLuckyWheelHalfUI->CloseLuckyWheel();
  Show(AchievementLuckyWheelHalfUI, false);
  Show(AchievementEarnedMoneyUI, false);
  Show(AchievementRetryUI, true);
  if (AchievementRetryUI) AchievementRetryUI->OpenRetryButton();
}

void UIAchievementEnd::ContinueButtonClick() {
  // The event check comes first, while the challenge is still the active one; the update after it
  // ends that.
  if (GamePlayManager::Instance) GamePlayManager::Instance->EventCheck(false);
  if (AchievementManager::Instance) AchievementManager::Instance->UpdateActiveAchiementLevel(starCount);
}
