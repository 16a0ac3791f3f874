/*
 * Boots the whole game into the game scene and checks what must be running once the first level
 * can be played. The test drives frames until play is idle, then asks the core for two services,
 * and last reads the simulated phone's recorded analytics and the engine log. The order matters,
 * since the services and events exist only after start-up has run.
 */
#include <gtest/gtest.h>

#include "crosspromo/service/cross_promo_service.h"
#include "game/game_app.h"
#include "game/level/game_play_manager.h"
#include "game/services/crashlytics_manager.h"
#include "platform/standins/ad_server_stand_in.h"
#include "platform/vendors/game_analytics/simulated_game_analytics.h"
#include "tests/framework/services/services_fixture.h"

namespace {

using platform::android::JavaValue;

// The game started as the executables start it, on the shipped configuration, a fresh phone
// and the stand-in of the publisher's ad server.
class GameServicesBootTest : public services_testing::ServicesTest {
 protected:
  ~GameServicesBootTest() override { platform::vendors::GameAnalytics::Install(nullptr); }

  platform::standins::AdServerStandIn adServer;
};

TEST_F(GameServicesBootTest, TheCoreStartsTheCrashForwarderAndTheFirstLevelIsReported) {
  StartGame(engine, GamePlayManager::kGameScene);
  // Instance is tested first because the manager may not exist in the earliest frames.
  ASSERT_TRUE(driver.RunUntil(
      [] { return GamePlayManager::Instance && GamePlayManager::Instance->gameState == GameState::idle; }, 5.0f));
  ASSERT_TRUE(Core::IsInitialized()) << Core::staticSetUpError();
  const auto forwarder = Core::GetService<Halvork::CrashlyticsManager>();
  ASSERT_TRUE(forwarder);
  EXPECT_TRUE(forwarder->IsInitialized());
  const auto crossPromo = Core::GetService<Tessarin::CrossPromo::CrossPromoService>();
  ASSERT_TRUE(crossPromo);
  EXPECT_TRUE(crossPromo->IsInitialized());

  const auto events = device->analytics().events();
  ASSERT_FALSE(events.empty());
  // Only the last event is compared, so start-up may record others before it. A fresh phone's
  // first level is reported as id 0, not 1.
  EXPECT_EQ(events.back().name, "level_start");
  EXPECT_EQ(events.back().parameters, (std::map<std::string, JavaValue>{{"level_id", JavaValue::Int(0)}}));
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
  EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

}  // namespace
