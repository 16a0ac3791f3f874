#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/headless/chain_player.h"
#include "app/headless/home_player.h"
#include "app/headless/reported_ads.h"
#include "app/headless/scripted_player.h"
#include "engine/core/time.h"
#include "game/game_app.h"
#include "game/level/game_play_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/vexta_ads_facade.h"
#include "sdk/facade/vexta.h"
#include "tests/app/app_world_fixture.h"

namespace {

// The game as the headless runner plays it: every ad through the SDK to the simulated
// mediation network and to cross-promotion ads from the ad server's stand-in, reported.
class ReportedAdsTest : public app_testing::AppWorldTest {
 protected:
  ReportedAdsTest() { Halvork::IAdsFacade::Bind(ads); }

  // Plays the next level from home, and its end screens back home; the ads of its end.
  std::vector<std::string> PlayLevelAndItsEnd() {
    EXPECT_TRUE(home.PlayNextLevel());
    player.PlayLevel();
    EXPECT_TRUE(chain.PlayChain());
    std::vector<std::string> ads;
    for (const std::string& step : chain.steps()) {
      if (step.starts_with("  ad: ")) ads.push_back(step.substr(6));
    }
    driver.Step(3);
    return ads;
  }

  std::shared_ptr<headless::ReportedAds> ads =
      std::make_shared<headless::ReportedAds>(std::make_shared<Halvork::VextaAdsFacade>(), world.mediation());
  headless::ScriptedPlayer player{driver};
  headless::ChainPlayer chain{driver, player, ads};
  headless::HomePlayer home{driver, player, ads};
};

TEST_F(ReportedAdsTest, TheGamesAdsAreServedByTheMediationNetworkAndCrossPromotionInTurn) {
  StartGame(engine, GamePlayManager::kHomeScene);
  ASSERT_TRUE(driver.RunUntil([] { return Vexta::VEXTA::InitializationComplete(); }, 15.0f));
  // The mediation network's first loads, and the cross-promotion queues with their files.
  driver.RunFor(5.0f);
  ASSERT_TRUE(WaitForCrossPromotionAds());

  std::vector<std::string> served;
  for (int level = 0; level < 3; ++level) {
    for (const std::string& ad : PlayLevelAndItsEnd()) served.push_back(ad);
  }
  // The offers of the second and third level: every third rewarded ad is a cross-promotion turn.
  EXPECT_EQ(served, (std::vector<std::string>{
                        "rewarded piggy_fill_reward: served by the mediation network (simulated_network), watched to its reward",
                        "rewarded gift_box_claim_reward: served by the mediation network (simulated_network), watched to its reward",
                        "rewarded VIP_bucket_open_reward: served by cross-promotion (Garden Match), watched to its reward",
                        "rewarded lucky_chard_reward: served by the mediation network (simulated_network), watched to its reward",
                        "rewarded gift_box_get_now_reward: served by the mediation network (simulated_network), watched to its reward"}));

  // Interstitials alternate between the two sides.
  std::vector<std::string> interstitials;
  for (int shown = 0; shown < 2; ++shown) {
    driver.RunFor(50.0f);
    Halvork::AdManager::Instance->ShowInterstitial("homeButton_inter");
    ASSERT_TRUE(driver.RunUntil([this, &interstitials, shown] {
      for (const std::string& line : ads->TakeShown()) interstitials.push_back(line);
      return interstitials.size() > static_cast<std::size_t>(shown);
    }, 20.0f));
  }
  EXPECT_EQ(interstitials, (std::vector<std::string>{
                               "interstitial homeButton_inter: served by the mediation network (simulated_network), closed",
                               "interstitial homeButton_inter: served by cross-promotion (Garden Match), closed"}));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "every ad gave the game its time back";
  EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);
}

}  // namespace
