#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/core/core.h"
#include "game/game_app.h"
#include "game/gameplay/calculator.h"
#include "game/gameplay/data_manager.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/level_manager.h"
#include "platform/android/device/simulated_device.h"

namespace {

// What the level offers until baskets are dealt: its own items and prices, or the catalogue's
// unowned items it draws from.
void PrintLevel(const LevelManager& levels) {
  const Level& level = *levels.ActiveLevel();
  std::printf("level %s (stored level %d%s): %d baskets\n", level.id().c_str(), DataManager::CurrentLevel(),
              levels.isGiftBoxLevel ? ", gift-box level" : "", level.bucketSpawnAmount);
  if (!level.isRandomItems) {
    for (const auto& item : level.ItemsOnLevel) {
      std::printf("  %-18s $%s\n", item->itemName.c_str(), Calculator::MoneyTextForUI(item->itemValue).c_str());
    }
    return;
  }
  int unowned = 0;
  for (const auto& item : levels.levelParent->AllItemList) unowned += item->IsUnlock() ? 0 : 1;
  std::printf("  items drawn from the catalogue (%d not owned yet)\n", unowned);
}

}  // namespace

// Boots the game headless on "GameScene" and wins the given number of levels (3 by default)
// through the game's own calls, printing each level as it starts.
int main(int argc, char** argv) {
  const int levelsToPlay = argc > 1 ? std::atoi(argv[1]) : 3;
  try {
    engine::Engine engine;
    engine::FrameDriver driver(engine);
    // The phone the framework's services talk to, its time moving with the frames.
    platform::android::SimulatedDevice device;
    device.FollowFrames(engine);
    StartGame(engine, GamePlayManager::kGameScene);
    for (int played = 0; played < levelsToPlay; ++played) {
      if (!driver.RunUntil([] { return GamePlayManager::Instance && GamePlayManager::Instance->gameState == GameState::idle; })) {
        std::fprintf(stderr, "the level did not start\n");
        return 1;
      }
      PrintLevel(*LevelManager::Instance);
      GamePlayManager::Instance->LevelCompleted();
      GamePlayManager::Instance->LoadMainMenu(true);
      driver.Step();
      std::printf("  won; home with %s currency, next stored level %d\n",
                  Calculator::MoneyTextForUI(DataManager::Currency()).c_str(), DataManager::CurrentLevel());
      GamePlayManager::LoadGame();
      driver.Step();
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
