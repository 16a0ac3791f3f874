/*
 * Drives the in-level HUD from the challenge state, which it reads afresh from AchievementManager
 * on each call instead of keeping a copy. Start picks the layout, the Update methods rewrite the
 * counters when called, and the two button handlers ask for an interstitial before leaving the
 * level.
 */
#include "game/screens/ui_game_play.h"

#include <string>

#include "game/baskets/bucket_manager.h"
#include "game/challenge/achievement_manager.h"
#include "game/level/game_play_manager.h"
#include "game/player/data_manager.h"
#include "game/screens/game_play_achievement_no_change.h"
#include "game/screens/level_bar_ui.h"
#include "game/screens/rewarded_offer.h"
#include "game/services/ad_placements.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void UIGamePlay::Start() {
  // The bar must be found before the check below, which hides it on a challenge level.
  levelBarUI = GetComponentInChildren<LevelBarUI>(true);
  AchievementLevelCheck();
  if (AchievementManager::Running()) UpdateMoveCount();
}

void UIGamePlay::AchievementLevelCheck() {
  const AchievementManager* challenge = AchievementManager::Running();
  if (!challenge) {
    Show(achivementLevelMoveUI, false);
    Show(achivementLevelNoChangeUI, false);
    return;
  }
  if (HomeButtonTransform && ResetButtonTransform) {
    // The home button takes the restart button's place, since restart is hidden during a
    // challenge. Repeating the call changes nothing, because the restart button itself does not
    // move.
    HomeButtonTransform->SetAnchoredPosition(ResetButtonTransform->anchoredPosition());
  }
  if (ResetButtonTransform) ResetButtonTransform->gameObject()->SetActive(false);
  if (levelBarUI) levelBarUI->gameObject()->SetActive(false);
  const bool noChange = AchievementManager::Playing(GameMode::noChange) != nullptr;
  Show(achivementLevelNoChangeUI, noChange);
  // Every running mode other than noChange gets the move counter, so exactly one of the two
  // counters is shown.
  Show(achivementLevelMoveUI, !noChange);
}

void UIGamePlay::UpdateMoveCount() {
  const AchievementManager* challenge = AchievementManager::Running();
  if (challenge && moveTxt) moveTxt->SetText(std::to_string(challenge->moveCount) + " Moves Left");
}

void UIGamePlay::UpdateBoughtCount() {
  if (!AchievementManager::Running()) return;
  // One is added to the purchases: with 2 bought, the text reads "3 Bought" and the stars are set
  // from 3. A missing BucketManager counts as no purchases.
  const int bought = (BucketManager::Instance ? BucketManager::Instance->PurchasedBucketCount : 0) + 1;
  if (boughCountTxt) boughCountTxt->SetText(std::to_string(bought) + " Bought");
  if (GamePlayAchievementNoChange) GamePlayAchievementNoChange->SetStars(bought);
}

void UIGamePlay::RestartButton() {
  AskInterstitial(Halvork::AdPlacements::RestartLevel);
  if (GamePlayManager::Instance) GamePlayManager::Instance->LoadMainMenu(false);
}

void UIGamePlay::HomeButton() {
  AskInterstitial(Halvork::AdPlacements::HomeButton);
  GamePlayManager* gamePlay = GamePlayManager::Instance.get();
  if (gamePlay) {
    // The challenge is ended before the home scene is loaded. The play count below goes up even
    // when there is no GamePlayManager.
    gamePlay->DeactivateAchievementLevel();
    gamePlay->EventCheck(false);
  }
  DataManager::SetPlayerPlayCount(DataManager::PlayerPlayCount() + 1);
  GamePlayManager::LoadHome();
}
