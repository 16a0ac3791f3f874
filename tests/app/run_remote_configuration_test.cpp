#include <gtest/gtest.h>

#include <memory>

#include "app/run_remote_configuration.h"
#include "crosspromo/embedded_square/embedded_square.h"
#include "engine/core/lifetime.h"
#include "engine/core/scene_manager.h"
#include "engine/video/video_player.h"
#include "game/game_app.h"
#include "game/level/game_play_manager.h"
#include "game/services/cross_promo.h"
#include "game/services/vexta_ads_facade.h"
#include "platform/standins/ad_server_stand_in.h"
#include "sdk/facade/vexta.h"
#include "tests/crosspromo/crosspromo_fixture.h"

namespace {

// The game booted as the desktop game and the headless runner boot it: the shipped content, a
// fresh phone whose remote configuration is the run's, and the ad server's stand-in.
class RunSquareTest : public crosspromo_testing::CrossPromoTest {
 protected:
  RunSquareTest() {
    Vexta::VEXTA::Reset();
    Halvork::IAdsFacade::Bind(ads);
    ServeRunRemoteConfiguration(*device);
  }
  ~RunSquareTest() override {
    // The facade binding and the Vexta state are static and outlive a fixture, so both are undone
    // here to keep them from reaching the next test.
    Halvork::IAdsFacade::Bind(nullptr);
    Vexta::VEXTA::Reset();
  }

  std::shared_ptr<Halvork::IAdsFacade> ads = std::make_shared<Halvork::VextaAdsFacade>();
  platform::standins::AdServerStandIn adServer;
};

TEST_F(RunSquareTest, ALevelOfARunPlaysTheAdServersClipsInItsSquare) {
  StartGame(engine, GamePlayManager::kHomeScene);
  driver.RunFor(3.0f);  // the remote configuration has answered
  engine::SceneManager::LoadScene(GamePlayManager::kGameScene);
  Step();
  engine::Ref<Halvork::CrossPromo> view = engine::FindObjectOfType<Halvork::CrossPromo>();
  ASSERT_TRUE(view) << "the switch is on, so the square is up";
  ASSERT_TRUE(RunUntil([&] { return view && view->currentAd(); }));
  const auto& info = view->currentAd()->currentlyDisplayedAdInfo();
  EXPECT_TRUE(info.promotedAppId.starts_with("com.tessarin.")) << info.promotedAppId;
  const auto* player = view->GetComponent<engine::VideoPlayer>();
  ASSERT_TRUE(player);
  EXPECT_EQ(player->targetTexture(), view->renderTexture());
  ASSERT_TRUE(RunUntil([&] { return player->isPlaying(); }));
  // Impressions and display events are added together because either one counts as a report of the
  // shown ad.
  ASSERT_TRUE(RunUntil([&] { return adServer.traffic().impressions + adServer.traffic().displayEvents > 0; }));
  EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);
}

}  // namespace
