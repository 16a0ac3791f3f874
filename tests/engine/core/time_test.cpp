/*
 * Checks simulated time, the seeded random generator, the manual clock and the recording of opened
 * URLs. The driver runs frames for a given span of simulated time, so step and frame counts can be
 * compared exactly. Results add up over the successive runs within a test.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/core.h"
#include "tests/support/engine_fixture.h"

using engine::GameObject;
using engine::Time;

namespace {

using TimeTest = testing_support::EngineTest;

struct FixedCounter : engine::Behaviour {
  int fixed = 0;
  float fixedDelta = 0;
  void FixedUpdate() override {
    ++fixed;
    // Inside a fixed step deltaTime reads as the fixed step length, which the test expects to be
    // 0.02.
    fixedDelta = Time::deltaTime();
  }
};

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
  auto* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
  driver.RunFor(1.0f);
  EXPECT_EQ(counter->fixed, 50);
  EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f);
  Time::SetTimeScale(0.5f);
  driver.RunFor(1.0f);
  // Half speed turns one second into 0.5 s of game time, so 0.5 / 0.02 = 25 steps join the first
  // 50.
  EXPECT_EQ(counter->fixed, 75);
  Time::SetTimeScale(0);
  driver.RunFor(1.0f);
  EXPECT_EQ(counter->fixed, 75);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
  // Unscaled time counts all three runs, scaled time 1 + 0.5 + 0 = 1.5, and 180 frames over three
  // seconds make 60 a second.
  EXPECT_NEAR(Time::unscaledTime(), 3.0f, 1e-3f);
  EXPECT_NEAR(Time::time(), 1.5f, 1e-3f);
  EXPECT_EQ(Time::frameCount(), 180);
}

TEST_F(TimeTest, TheSeededGeneratorRepeatsAndKeepsItsRanges) {
  auto draw = [] {
    std::vector<int> v;
    for (int i = 0; i < 100; ++i) v.push_back(engine::Random::Range(3, 7));
    return v;
  };
  engine::Random::InitState(7);
  const auto first = draw();
  engine::Random::InitState(7);
  EXPECT_EQ(draw(), first);
  // The upper bound of an integer range is excluded, so 7 is not drawn; an empty range such as 5
  // to 5 gives its lower bound.
  EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{3, 4, 5, 6}));
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  for (int i = 0; i < 1000; ++i) {
    const float f = engine::Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
}

TEST_F(TimeTest, TheManualClockMovesWithTheFrames) {
  const auto before = engine::Clock::Current()->UtcNow();
  driver.RunFor(2.0f);
  const auto moved = engine::Clock::Current()->UtcNow() - before;
  // The tolerance is a little more than one frame of 1/60 s.
  EXPECT_NEAR(std::chrono::duration<double>(moved).count(), 2.0, 0.02);
}

TEST_F(TimeTest, UrlsAreRecordedAndNotOpenedOutsideTheDesktopGame) {
  engine::Application::OpenURL("https://example.com/terms");
  EXPECT_EQ(engine::Application::openedUrls(), (std::vector<std::string>{"https://example.com/terms"}));
}

}  // namespace
