#pragma once

#include <memory>

#include "framework/utility/reflection_utility.h"
#include "game/services/game_service_types.h"
#include "platform/vendors/game_analytics/simulated_game_analytics.h"
#include "tests/framework/services/services_fixture.h"

namespace game_testing {

// The framework's services on a fresh simulated phone with the game's own services registered
// beside them, as the game starts them; GameAnalytics is a fresh recorder, already started.
class GameServicesTest : public services_testing::ServicesTest {
 protected:
  GameServicesTest() {
    Halvork::RegisterGameServiceTypes(*Tessarin::Utility::ReflectionUtility::registry());
    Ship(services_testing::ConsentConfig(false));
    gameAnalytics->Initialize();
    platform::vendors::GameAnalytics::Install(gameAnalytics);
  }
  ~GameServicesTest() override { platform::vendors::GameAnalytics::Install(nullptr); }

  std::shared_ptr<platform::vendors::SimulatedGameAnalytics> gameAnalytics =
      std::make_shared<platform::vendors::SimulatedGameAnalytics>();
};

}  // namespace game_testing
