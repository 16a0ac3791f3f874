/*
 * Pins down which progression events the simulated GameAnalytics accepts. The fixture installs the
 * simulation as the current service, so events sent through the interface can be read back from
 * the same object. Initialization takes effect within the call, without a frame step. Rejected
 * events leave no record, only a warning that gives the reason.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/vendors/game_analytics/simulated_game_analytics.h"
#include "tests/support/engine_fixture.h"

using platform::vendors::GameAnalytics;
using platform::vendors::ProgressionEvent;
using platform::vendors::ProgressionStatus;
using platform::vendors::SimulatedGameAnalytics;

namespace {

class GameAnalyticsTest : public testing_support::EngineTest {
 protected:
  GameAnalyticsTest() { GameAnalytics::Install(analytics); }
  std::shared_ptr<SimulatedGameAnalytics> analytics = std::make_shared<SimulatedGameAnalytics>();
};

TEST_F(GameAnalyticsTest, EventsAreSentInOrderOnceInitialized) {
  GameAnalytics& sdk = GameAnalytics::Current();
  sdk.SendProgressionEvent({ProgressionStatus::Start, "level_0", "", "", std::nullopt});
  // The early event is dropped, not saved up: after Initialize the list holds just the three sent
  // later.
  EXPECT_TRUE(analytics->events().empty());
  EXPECT_EQ(log.Count(engine::LogType::Warning, "not initialized"), 1);

  sdk.Initialize();
  EXPECT_TRUE(sdk.isInitialized());
  const ProgressionEvent sent[] = {
      {ProgressionStatus::Start, "level_3", "", "", std::nullopt},
      {ProgressionStatus::Complete, "achievement_level_2", "", "", 3},
      {ProgressionStatus::Fail, "gift_box_level_1", "", "", std::nullopt},
  };
  for (const auto& event : sent) sdk.SendProgressionEvent(event);
  EXPECT_EQ(analytics->events(), std::vector<ProgressionEvent>(std::begin(sent), std::end(sent)));
}

TEST_F(GameAnalyticsTest, ASecondInitializationIsOnlyWarnedAbout) {
  analytics->Initialize();
  analytics->Initialize();
  // The count includes the repeated call, which has no effect beyond its warning.
  EXPECT_EQ(analytics->initializeCount(), 2);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "already initialized"), 1);
}

TEST_F(GameAnalyticsTest, MalformedEventsAreDroppedWithTheReason) {
  analytics->Initialize();
  // Each row breaks one rule. The third skips a level: progression03 is given while progression02
  // is empty. The name of 65 characters is one over the limit, and ':' and '/' are refused in any
  // of the parts tried here.
  const struct {
    ProgressionEvent event;
    const char* reason;
  } cases[] = {
      {{ProgressionStatus::Undefined, "level_1", "", "", std::nullopt}, "no status"},
      {{ProgressionStatus::Start, "", "", "", std::nullopt}, "progression01 is empty"},
      {{ProgressionStatus::Start, "world", "", "stage", std::nullopt}, "without progression02"},
      {{ProgressionStatus::Start, std::string(65, 'a'), "", "", std::nullopt}, "longer than 64"},
      {{ProgressionStatus::Start, "level:1", "", "", std::nullopt}, "not allowed"},
      {{ProgressionStatus::Start, "level_1", "zone/2", "", std::nullopt}, "not allowed"},
  };
  for (const auto& c : cases) {
    // "not allowed" is expected twice, so the earlier warning must be gone before the next row is
    // counted.
    log.Clear();
    analytics->SendProgressionEvent(c.event);
    EXPECT_EQ(log.Count(engine::LogType::Warning, c.reason), 1) << c.reason;
  }
  EXPECT_TRUE(analytics->events().empty());

  // The accepted counterpart: exactly 64 characters, spaces and punctuation from the allowed set,
  // all three parts filled, and a score of 0, which is a valid value.
  analytics->SendProgressionEvent({ProgressionStatus::Complete, std::string(64, 'a'), "w (1)!", "s-2.?", 0});
  EXPECT_EQ(analytics->events().size(), 1u);
}

}  // namespace
