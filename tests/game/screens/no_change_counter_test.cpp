/*
 * Drives the thirty-second counter of a no-change level inside the loaded game scene. The fixture
 * makes its own copy of an achievement level the active one, and StartCounter builds the counter's
 * widgets by hand and runs the frame in which it starts. The tests then act on it from outside,
 * through the manager's update event, SetStars or a table touch, and read the result from texts,
 * star fills and active flags.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "game/challenge/achievement_manager.h"
#include "game/level/level_hooks.h"
#include "game/screens/game_play_achievement_no_change.h"
#include "game/screens/ui_factory.h"
#include "game/tools/touch_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "tests/game/support/game_fixture.h"

namespace {

using namespace std::chrono_literals;

class NoChangeCounterTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    Load(GamePlayManager::kGameScene);
    // Works on a copy, so the changed star ranges stay out of the shared content. The copy is a
    // member because the manager is given its address, which must stay valid while a test runs.
    level = *content().achievementLevels()[1];
    // The ranges fall while the stars fill from the first on: a count of 1 fills the first star, 3
    // the second and 5 the third.
    level.starRange = {5, 3, 1};
    AchievementManager::Instance->ActiveAchievementLevel = &level;
  }
  // Builds the counter; it starts on the next frame.
  void StartCounter() {
    engine::GameObject* canvas = UiFactory::Canvas("Hud", 5);
    engine::RectTransform* holder = UiFactory::Element("Counter", canvas->transform(), UiPlace::Stretch());
    counter = holder->gameObject()->AddComponent<GamePlayAchievementNoChange>();
    for (int i = 0; i < 3; ++i) {
      engine::Image* star = UiFactory::Picture("Star", holder, UiPlace::Centre({0.0f, 0.0f}, {50.0f, 50.0f}), engine::Color::White());
      star->SetType(engine::ImageType::Filled);
      // The stars are made full, so the zero fills read later can only come from the counter's own
      // start.
      star->SetFillAmount(1);
      counter->stars.emplace_back(star);
    }
    counter->countdownText = UiFactory::Label("Time", holder, UiPlace::Stretch(), "", 40);
    counter->finishText = UiFactory::Label("Finish", holder, UiPlace::Stretch(), "FINISH", 40)->gameObject();
    counter->tutorialText = UiFactory::Label("Hint", holder, UiPlace::Stretch(), "30 SECONDS!", 40)->gameObject();
    Step();
  }
  std::vector<float> Fills() const {
    std::vector<float> fills;
    for (const auto& star : counter->stars) fills.push_back(star->fillAmount());
    return fills;
  }

  AchievementLevel level;
  GamePlayAchievementNoChange* counter = nullptr;
};

TEST_F(NoChangeCounterTest, StartsEmptyAtThirtySecondsAndCountsDownToTheFinish) {
  StartCounter();
  EXPECT_EQ(Fills(), (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(counter->countdownText->text(), "00:30");
  EXPECT_FALSE(counter->finishText->activeSelf());
  // 9.4 s left must read 00:09, so a started second is not rounded up.
  AchievementManager::Instance->OnCounterUpdate.Invoke(std::chrono::duration_cast<std::chrono::system_clock::duration>(9s + 400ms));
  EXPECT_EQ(counter->countdownText->text(), "00:09");
  EXPECT_FALSE(counter->finishText->activeSelf());
  // A time left below zero is what brings up the finish label here.
  AchievementManager::Instance->OnCounterUpdate.Invoke(std::chrono::system_clock::duration(-1s));
  EXPECT_TRUE(counter->finishText->activeSelf());
}

TEST_F(NoChangeCounterTest, AStarFillsWhenTheBoughtCountReachesItsRange) {
  StartCounter();
  const struct {
    int bought;
    std::vector<float> fills;
  } steps[] = {{1, {1, 0, 0}}, {2, {1, 0, 0}}, {3, {1, 1, 0}}, {4, {1, 1, 0}}, {5, {1, 1, 1}}};
  // One counter takes all five counts in turn, so filled stars must stay filled; 2 and 4 lie
  // between the ranges and change nothing.
  for (const auto& step : steps) {
    counter->SetStars(step.bought);
    // The fills are compared exactly, so a fill in progress gets a little over a second to reach
    // its end value.
    driver.RunFor(1.05f);
    EXPECT_EQ(Fills(), step.fills) << step.bought;
  }
}

TEST_F(NoChangeCounterTest, WithoutATutorialManagerTheHintCountsAsDoneAndTheEmptySlotIsLogged) {
  // The hooks are emptied before the counter is built, because the state of the hint is settled
  // when it starts.
  LevelHooks::Current().tutorial = {};
  StartCounter();
  EXPECT_FALSE(counter->tutorialText->activeSelf());
  EXPECT_EQ(log.Count(engine::LogType::Error, "tutorial.isCompleted"), 1);
}

TEST_F(NoChangeCounterTest, TheScenesTutorialShowsTheHintUntilTheFirstTouchOnTheTable) {
  StartCounter();
  ASSERT_NE(TutorialManager::Instance.get(), nullptr);
  EXPECT_TRUE(counter->tutorialText->activeSelf());
  FeskTools::TouchManager::Instance->onTouchBegan.Invoke(FeskTools::TouchInput{});
  EXPECT_FALSE(counter->tutorialText->activeSelf());
  EXPECT_TRUE(TutorialManager::Instance->CheckTutorialCompleted(TutorialType::Achievent30Seconds));

  // A new scene and a new counter: the hint can stay hidden only if its completion outlived the
  // first scene.
  Load(GamePlayManager::kGameScene);
  AchievementManager::Instance->ActiveAchievementLevel = &level;
  StartCounter();
  EXPECT_FALSE(counter->tutorialText->activeSelf()) << "a done hint never shows again";
}

}  // namespace
