/*
 * Runs one level from Awake to the scene change. Awake copies the stored money and progress
 * values, play changes only the copies, and UpdateLevelProgress writes them back. The usual order
 * is GameStarted, then LevelCompleted or LevelFailed, which raise OnLevelEnd, then LoadMainMenu,
 * which reports, saves a win and asks for the next scene. Challenge and gift-box levels branch off
 * inside these steps, with their own events and counters.
 */
#include "game/level/game_play_manager.h"

#include "engine/core/scene_manager.h"
#include "game/challenge/achievement_manager.h"
#include "game/device/haptic_manager.h"
#include "game/level/level_manager.h"
#include "game/movement/movement_controller.h"
#include "game/player/data_manager.h"
#include "game/services/event_manager.h"
#include "game/tools/instance_claim.h"

using Halvork::EventManager;

void GamePlayManager::Awake() {
  // A manager that fails to claim the instance stops here, before it touches the store.
  if (!FeskTools::ClaimInstance(Instance, this, gameObject())) return;
  if (DataManager::CurrentLevel() > 0) DataManager::SetFirstPiggyBankFill(false);
  // Three won levels clear only the room-box tutorial flag below; the fourth clears this one too.
  if (WonLevelCount() > 3) DataManager::SetGoRoomAfter3Level(false);
  if (WonLevelCount() > 2) DataManager::SetFirstRoomBoxTutorial(false);
  moneyInPiggyCurrent = DataManager::MoneyInPiggy();
  piggyBankProgressCurrent = DataManager::PiggyBankProgress();
  giftBoxProcessCurrent = DataManager::GiftBoxProgress();
  levelCurrency_ = DataManager::Currency();
}

void GamePlayManager::ShowAdIcon(const std::vector<engine::Ref<engine::Image>>& images) {
  const auto icon = Instance ? Instance->GetAdIcon() : nullptr;
  for (const auto& image : images) {
    if (image) image->SetSprite(icon);
  }
}

bool GamePlayManager::IsChallengeLevel() const { return AchievementManager::Running() != nullptr; }

bool GamePlayManager::IsGiftBoxLevel() const { return LevelManager::Instance && LevelManager::Instance->isGiftBoxLevel; }

void GamePlayManager::GameStarted() {
  gameState = GameState::idle;
  // The session is started before the event, so listeners of OnGameStart find it already begun.
  if (IsChallengeLevel()) AchievementManager::Instance->StartSession();
  OnGameStart.Invoke();
  if (IsChallengeLevel()) {
    const AchievementLevel& level = *AchievementManager::Instance->ActiveAchievementLevel;
    EventManager::AchievementLevelStart(level.LevelNo, level.StarProgress());
  } else if (IsGiftBoxLevel()) {
    // The counter holds finished gift-box levels, so the one being started is one higher: with 2
    // stored, level 3 is reported.
    EventManager::GiftBoxLevelStart(DataManager::GiftBoxLevelCount() + 1);
  } else {
    EventManager::LevelStartEvent(DataManager::CurrentLevel());
  }
}

void GamePlayManager::ChangeGameState(GameState state) {
  gameState = state;
  // This only ever locks; a return to idle does not release the lock here.
  if (state != GameState::idle && MovementController::Instance) MovementController::Instance->ToggleMovementLock(true);
}

void GamePlayManager::LevelCompleted() {
  if (gameState == GameState::end) return;
  HapticManager::Play(HapticType::Success);
  // The state is set before the event, so a listener that calls LevelCompleted or LevelFailed
  // again is turned away by the check above.
  ChangeGameState(GameState::end);
  OnLevelEnd.Invoke(true);
}

void GamePlayManager::LevelFailed() {
  if (gameState == GameState::end) return;
  HapticManager::Play(HapticType::Failure);
  ChangeGameState(GameState::end);
  OnLevelEnd.Invoke(false);
}

void GamePlayManager::LoadMainMenu(bool isWin) {
  // Leaving twice would save the level twice.
  if (leaving_) return;
  leaving_ = true;
  DataManager::Batch save;
  if (isWin) {
    // Sent before the counters move, so the event carries the number of the level just played.
    EventCheck(true);
    // Raised for every win; on a gift-box level UpdateLevelProgress takes the step back, so 7
    // becomes 8 and then 7 again.
    DataManager::SetCurrentLevel(DataManager::CurrentLevel() + 1);
    if (DataManager::CurrentLevel() > 0) DataManager::SetFirstPiggyBankFill(false);
    UpdateLevelProgress();
    LoadHome();
  } else {
    // Nothing is stored from the working copies on this path; the reloaded scene's manager reads
    // the old values again.
    EventCheck(false);
    LoadGame();
  }
  DataManager::SetPlayerPlayCount(DataManager::PlayerPlayCount() + 1);
  save.Commit();
}

void GamePlayManager::EventCheck(bool isWin) {
  // A challenge reports its star count whatever isWin says, and the return keeps it from also
  // sending a normal or gift-box event.
  if (IsChallengeLevel()) {
    const AchievementManager& challenges = *AchievementManager::Instance;
    EventManager::AchievementLevelComplete(challenges.ActiveAchievementLevel->LevelNo, challenges.GetStarCount());
    UpdateLevelProgress();
    LoadHome();
    return;
  }
  if (IsGiftBoxLevel()) {
    const int level = DataManager::GiftBoxLevelCount() + 1;
    isWin ? EventManager::GiftBoxLevelComplete(level) : EventManager::GiftBoxLevelFail(level);
  } else {
    const int level = DataManager::CurrentLevel();
    isWin ? EventManager::LevelCompleteEvent(level) : EventManager::LevelFailEvent(level);
  }
}

void GamePlayManager::UpdateLevelProgress() {
  DataManager::Batch save;
  for (const Item* item : basketItems) {
    if (item) item->SetIsUnlock(true);
  }
  // Written in both cases: an unopened box stores false. Coming after the loop, it has the last
  // word if the item is also in basketItems.
  if (vipSale && vipSale->item) vipSale->item->SetIsUnlock(vipSale->isBucketOpened);
  DataManager::SetMoneyInPiggy(moneyInPiggyCurrent);
  DataManager::SetPiggyBankProgress(piggyBankProgressCurrent);
  DataManager::SetCurrency(levelCurrency_);
  DataManager::SetGiftBoxProgress(giftBoxProcessCurrent);
  if (IsGiftBoxLevel()) {
    // A gift-box level never moves the level counter.
    DataManager::SetGiftBoxLevelCount(DataManager::GiftBoxLevelCount() + 1);
    DataManager::SetCurrentLevel(DataManager::CurrentLevel() - 1);
    LevelManager::Instance->UpdateGiftBoxLevel();
  }
  if (Inventory) {
    for (const InventoryItem* item : Inventory->InventoryItems) item->SetItemCount(0);
  }
  save.Commit();
}

void GamePlayManager::LoadHome() { engine::SceneManager::LoadScene(kHomeScene); }
void GamePlayManager::LoadGame() { engine::SceneManager::LoadScene(kGameScene); }

void GamePlayManager::DeactivateAchievementLevel() {
  // Subtracts from the stored currency, not the working copy, so the level's other gains and costs
  // are dropped: 100 stored and 30 paid leaves 70.
  DataManager::SetCurrency(DataManager::Currency() - usedMoneyOrganizerPurchasedValue);
  if (AchievementManager::Instance) AchievementManager::Instance->isAchievementLevel = false;
}

void GamePlayManager::SetLevelCurrency(float value) {
  // Assigned before the event, so a listener reading LevelCurrency gets the new value.
  levelCurrency_ = value;
  OnLevelCurrencyUpdate.Invoke(value);
}
