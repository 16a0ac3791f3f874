/*
 * Fills one card from a challenge level and handles its play button. A play spends the heart and
 * starts the refill clock through the parent list before the manager starts the challenge.
 */
#include "game/screens/ui_achievement_level.h"

#include <string>

#include "game/challenge/achievement_manager.h"
#include "game/player/data_manager.h"
#include "game/screens/ui_achievement_list.h"

void UIAchievementLevel::Initialize(const AchievementLevel* level) {
  // The card keeps the bare pointer for the play button and does not own the level, which must
  // outlive it.
  achievementLevel = level;
  if (!level) return;
  const int stars = level->StarProgress();
  for (std::size_t i = 0; i < Stars.size(); ++i) {
    // Progress 2 lights the stars at index 0 and 1 and turns the rest off.
    if (Stars[i]) Stars[i]->SetActive(static_cast<int>(i) < stars);
  }
  const bool unlocked = level->IsUnlock();
  if (UnlockGroup) UnlockGroup->SetActive(unlocked);
  if (LockGroup) LockGroup->SetActive(!unlocked);
  if (levelTxt) levelTxt->SetText(std::to_string(level->LevelNo));
  // The stored count is one below the level shown: 4 reads "Reach Level 5".
  if (reachLevelText) reachLevelText->SetText("Reach Level " + std::to_string(level->unlockLevelCount + 1));
}

void UIAchievementLevel::OnPlayButtonClick() {
  if (!achievementLevel || !achievementLevel->IsUnlock()) return;
  UIAchievementList* list = GetComponentInParent<UIAchievementList>(true);
  const int hearts = DataManager::AchievementHearth();
  if (hearts <= 0) {
    if (list) list->OnExtraHelahtTap();
    return;
  }
  {
    // The heart, the refill time and the first-play flag belong to one spend and are committed
    // together, before the challenge starts.
    DataManager::Batch spend;
    DataManager::SetAchievementHearth(hearts - 1);
    if (list) list->UpdateTimeOnLevelClick();
    achievementLevel->SetIsFirst(false);
    spend.Commit();
  }
  if (AchievementManager::Instance) AchievementManager::Instance->ActivateAchievementLevel(achievementLevel);
}
