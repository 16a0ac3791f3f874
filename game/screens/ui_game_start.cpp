/*
 * Fills in the level number and passes the two button taps on to the running level or the scene
 * loader.
 */
#include "game/screens/ui_game_start.h"

#include <string>

#include "engine/core/scene_manager.h"
#include "game/level/game_play_manager.h"
#include "game/player/data_manager.h"

void UIGameStart::SetUI() {
  // The stored counter starts from zero, so 0 shows as "Level 1".
  if (levelNoText) levelNoText->SetText("Level " + std::to_string(DataManager::CurrentLevel() + 1));
}

void UIGameStart::OnStartButtonTap() {
  if (GamePlayManager::Instance) GamePlayManager::Instance->GameStarted();
}

void UIGameStart::OnPlayButtonTap() { engine::SceneManager::LoadScene(GamePlayManager::kGameScene); }
