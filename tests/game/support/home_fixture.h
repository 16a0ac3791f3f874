#pragma once

#include <chrono>

#include "engine/core/clock.h"
#include "game/home/home_cam_controller.h"
#include "game/home/home_room_controller.h"
#include "game/home/ui_home_manager.h"
#include "game/player/data_manager.h"
#include "tests/game/support/screens_fixture.h"

namespace game_testing {

// The home scene, opened on stored progress a test sets first, with the screens' finger and
// ads facade.
class HomeTest : public ScreensTest {
 protected:
  // Whole seconds, so stored dates compare exactly.
  HomeTest() { clock->Set(std::chrono::sys_days{std::chrono::year{2026} / 6 / 1} + std::chrono::hours(12)); }

  // `won` normal levels won; the scene opens and runs its first frames.
  void OpenHome(int won = 5) {
    DataManager::SetCurrentLevel(won);
    Load(GamePlayManager::kHomeScene);
    Step(2);
  }

  UIHomeManager& Manager() const { return *UIHomeManager::Instance; }
  HomeRoomController& Room() const { return *HomeRoomController::Instance; }
  HomeCamController& Camera() const { return *HomeCamController::Instance; }
  std::chrono::system_clock::time_point Now() const { return clock->UtcNow(); }
};

}  // namespace game_testing
