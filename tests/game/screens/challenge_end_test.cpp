/*
 * Runs a challenge from its completion through the end panels to the scene it leaves for.
 * EndChallenge stores 100 coins, plays a private copy of the first challenge level and completes
 * it with a chosen number of moves left, which fixes the star count. The tests then work the half
 * wheel and the retry panel by taps, and fire the scripted ad's result callbacks by hand. The
 * static accessors look the end screen up anew on each call, so they need a finished EndChallenge.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "game/challenge/achievement_manager.h"
#include "game/level/level_manager.h"
#include "game/money/calculator.h"
#include "game/piggy_bank/multiplier_bar.h"
#include "game/player/data_manager.h"
#include "game/screens/achievement_earned_money_ui.h"
#include "game/screens/achievement_lucky_wheel_half_ui.h"
#include "game/screens/achievement_retry_ui.h"
#include "game/screens/ui_achievement_end.h"
#include "game/screens/ui_currency.h"
#include "game/screens/ui_manager.h"
#include "tests/game/support/screens_fixture.h"

namespace {

// A move-mode challenge whose star ranges are 3/2/1 moves left and whose star rewards are
// 10, 20 and 30, ended with `movesLeft` moves left.
class ChallengeEndTest : public game_testing::ScreensTest {
 protected:
  // Moves left map straight to stars: 3 gives three, 2 gives two, 1 gives one and 0 none. The
  // currency has to be stored before PlayChallenge so that the level starts from 100, and
  // moveCount is overwritten after the start because starting sets it from moveNumber.
  void EndChallenge(int movesLeft) {
    level = *content().achievementLevels()[0];
    level.gameMode = GameMode::move;
    level.starRange = {3, 2, 1};
    level.starRewardValue = {10, 20, 30};
    level.moveNumber = 10;
    DataManager::SetCurrency(100);
    PlayChallenge(level);
    AchievementManager::Instance->moveCount = movesLeft;
    AchievementManager::Instance->CompleteChallenge();
    // Passes the two-second delay before the end side opens, with a small margin.
    driver.RunFor(2.05f);
    ASSERT_NE(End(), nullptr);
  }

  static UIAchievementEnd* End() { return engine::FindObjectOfType<UIAchievementEnd>(true); }
  static AchievementRetryUI& Retry() { return *End()->AchievementRetryUI; }
  static AchievementLuckyWheelHalfUI& Half() { return *End()->AchievementLuckyWheelHalfUI; }
  static std::string Scene() { return engine::SceneManager::GetActiveScene().name; }
  int StarsShown() const {
    int shown = 0;
    for (const auto& star : End()->Stars) shown += Shown(star.get()) ? 1 : 0;
    return shown;
  }

  // A fixture member rather than a local, because the achievement manager and the level manager
  // keep its address while the challenge runs.
  AchievementLevel level;
};

TEST_F(ChallengeEndTest, TenCoinsAddUpToTheClaimExactly) {
  // Values such as 0.07 and 33.33 have no exact binary form, so ten rounded tenths added up in
  // float could miss the claim by a rounding step.
  for (const float claim : {10.0f, 0.07f, 33.33f, 1234.56f, 59.99f}) {
    const std::vector<float> coins = AchievementLuckyWheelHalfUI::CoinValues(claim);
    ASSERT_EQ(coins.size(), 10u);
    float sum = 0;
    // Added in list order and in float, since the equality below is exact and a float sum depends
    // on both.
    for (const float coin : coins) sum += coin;
    EXPECT_EQ(sum, claim) << claim;
  }
}

TEST_F(ChallengeEndTest, NoStarShowsTheFailPanelTheRetryAndContinueAfterASecond) {
  EndChallenge(0);
  EXPECT_EQ(End()->starCount, 0);
  EXPECT_TRUE(Shown(End()->AchievementFailUI.get()));
  EXPECT_FALSE(Shown(End()->AchievementSuccessUI.get()));
  EXPECT_FALSE(Shown(&Half()));
  EXPECT_TRUE(Shown(Retry().RetryButton.get()));
  EXPECT_FALSE(Shown(Retry().ContinueButton.get()));
  EXPECT_EQ(StarsShown(), 0);
  driver.RunFor(1.1f);
  ASSERT_TRUE(Shown(Retry().ContinueButton.get()));
  Tap(Retry().ContinueButton.get());
  EXPECT_EQ(Scene(), GamePlayManager::kHomeScene);
  EXPECT_FALSE(AchievementManager::Instance->isAchievementLevel);
  // Still the 100 stored by EndChallenge: without a star nothing is earned.
  EXPECT_FLOAT_EQ(DataManager::Currency(), 100);
}

TEST_F(ChallengeEndTest, ThreeStarsClaimedThroughTheMultiplierPayTheClaimAndStoreTheStars) {
  EndChallenge(3);
  // One zone from 0 to 1 with multiplier 3, so the claim is 30 * 3 = 90 wherever the pointer
  // stands.
  Half().luckyWheel->MultiplierBarParts = {{{0.0f, 1.0f}, 3}};
  Step();
  EXPECT_EQ(StarsShown(), 3);
  EXPECT_TRUE(Shown(End()->AchievementSuccessUI.get()));
  // Three stars pay the third reward alone, 30, not the sum 10 + 20 + 30.
  EXPECT_FLOAT_EQ(End()->AchievementEarnedMoneyUI->earnedMoney, 30);
  ads->rewardedReady = true;
  Half().OnLuckyWheelRewardButtonTap();
  EXPECT_EQ(Asked("achievement_lucky_chard_reward"), 1);
  ads->videoSuccess.Invoke();
  driver.RunFor(0.5f);
  EXPECT_FLOAT_EQ(End()->AchievementEarnedMoneyUI->earnedMoney, 90) << "counted up to the claim";
  EXPECT_FALSE(Shown(Half().luckyWheelNoThanksButton.get())) << "the decline never shows after a claim";
  EXPECT_FALSE(Half().luckyWheel->pointerInRotate) << "the claim stops the bar";
  driver.RunFor(1.2f);
  // The 100 from the start plus the claim of 90.
  EXPECT_FLOAT_EQ(GamePlay().LevelCurrency(), 190);
  EXPECT_EQ(TextOf(UIManager::Instance->CurrencyCanvas->currencyTxt.get()), Calculator::MoneyTextForUI(190))
      << "the coins reach the counter";
  ASSERT_TRUE(Shown(&Retry()));
  EXPECT_FALSE(Shown(Retry().RetryButton.get()));
  ASSERT_TRUE(Shown(Retry().ContinueButton.get()));
  EXPECT_FLOAT_EQ(Retry().ContinueButton->localScale().x, 2.0f);
  // Read before the tap, because the star check below runs after the challenge has been left.
  const AchievementLevel* played = AchievementManager::Instance->ActiveAchievementLevel;
  Tap(Retry().ContinueButton.get());
  EXPECT_EQ(Scene(), GamePlayManager::kHomeScene);
  EXPECT_FLOAT_EQ(DataManager::Currency(), 190);
  EXPECT_EQ(played->StarProgress(), 3);
}

TEST_F(ChallengeEndTest, DecliningTheMultiplierLeavesWithoutMoneyButWithTheStars) {
  EndChallenge(2);
  driver.RunFor(1.1f);
  ASSERT_TRUE(Shown(Half().luckyWheelNoThanksButton.get()));
  Tap(Half().luckyWheelNoThanksButton.get());
  EXPECT_FALSE(Shown(&Half()));
  ASSERT_TRUE(Shown(&Retry()));
  driver.RunFor(1.1f);
  Tap(Retry().ContinueButton.get());
  // Two stars are worth 20, but declining gives up that reward as well as the multiplier, so the
  // stored 100 stays.
  EXPECT_FLOAT_EQ(DataManager::Currency(), 100);
  EXPECT_EQ(level.StarProgress(), 2);
}

TEST_F(ChallengeEndTest, ARewardedRetryPlaysTheChallengeAgainWithoutStoringTheStars) {
  DataManager::SetAchievementHearth(2);
  EndChallenge(1);
  // Calls the handler directly instead of waiting the second until the decline button shows.
  Half().OnLuckyWheelNoThanksButtonTap();
  ads->rewardedReady = true;
  driver.RunFor(0.6f);
  Tap(Retry().RetryButton.get());
  EXPECT_EQ(Asked("achievement_retry_reward"), 1);
  ads->videoSuccess.Invoke();
  Step();
  EXPECT_EQ(Scene(), GamePlayManager::kGameScene);
  EXPECT_TRUE(AchievementManager::Instance->isAchievementLevel);
  // The replay runs on the same level object, not on a copy.
  EXPECT_EQ(AchievementManager::Instance->ActiveAchievementLevel, &level);
  EXPECT_EQ(LevelManager::Instance->ActiveLevel(), &level);
  EXPECT_EQ(DataManager::AchievementHearth(), 2);
  // The star earned in the first run is dropped: stars are stored when the player continues, not
  // when the challenge ends.
  EXPECT_EQ(level.StarProgress(), 0);
}

TEST_F(ChallengeEndTest, ADoubleTapOnEitherOfferAsksOnceAndTheWatchedAdStillPays) {
  // The steps are functions because the table is built before EndChallenge runs, when the buttons
  // they look up belong to no finished challenge yet.
  struct Case {
    const char* placement;
    std::function<void()> reach;
    std::function<engine::GameObject*()> offer;
    std::function<void()> paid;
  };
  const Case cases[] = {
      {"achievement_lucky_chard_reward", [] {},
       [] { return Half().luckyWheel->ClaimTextAd->transform()->parent()->gameObject(); },
       [this] {
         driver.RunFor(1.7f);
         // One star earns 10, so a multiplier of 3 would give 100 + 30 = 130. The multiplier is
         // read from the bar because this test leaves the zones as they are.
         EXPECT_FLOAT_EQ(GamePlay().LevelCurrency(), 100 + 10 * Half().luckyWheel->currentMultiplier) << "the star reward, multiplied";
         EXPECT_TRUE(Shown(&Retry()));
       }},
      {"achievement_retry_reward",
       [this] {
         Half().OnLuckyWheelNoThanksButtonTap();
         driver.RunFor(0.6f);
       },
       [] { return Retry().RetryButton->gameObject(); },
       [this] {
         Step();
         EXPECT_EQ(Scene(), GamePlayManager::kGameScene) << "the challenge is played again";
         EXPECT_TRUE(AchievementManager::Instance->isAchievementLevel);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    EndChallenge(1);
    ads->rewardedReady = true;
    c.reach();
    Tap(c.offer());
    Tap(c.offer());
    EXPECT_EQ(Asked(c.placement), 1) << "a second tap before the result asks nothing";
    // A failed retry ad leads home, so still being in the game scene shows that the second tap was
    // not taken for a failure.
    EXPECT_EQ(Scene(), GamePlayManager::kGameScene) << "nothing failed";
    ads->videoSuccess.Invoke();
    c.paid();
    ads->calls.clear();
  }
}

TEST_F(ChallengeEndTest, AFailedRetryAdContinuesHome) {
  EndChallenge(0);
  ads->rewardedReady = false;
  // With no ad ready the handler fails at once, so there is no callback to fire.
  Retry().OnRetryRewardButtonTap();
  Step();
  EXPECT_EQ(Scene(), GamePlayManager::kHomeScene);
  EXPECT_FALSE(AchievementManager::Instance->isAchievementLevel);
}

}  // namespace
