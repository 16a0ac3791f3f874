/*
 * Sends level events through EventManager and checks both receivers: the simulated Firebase
 * Analytics on the device and the simulated GameAnalytics. One table gives the call, the Firebase
 * event with its parameters and the progression expected for it. The tests cover the normal case,
 * a throwing Firebase call and missing framework services; in the last two GameAnalytics must
 * still get its event.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "game/services/event_manager.h"
#include "platform/android/device/firebase_analytics_bridge.h"
#include "tests/game/support/game_services_fixture.h"
#include "tests/game/support/no_framework_services.h"

namespace {

using Halvork::EventManager;
using platform::android::JavaValue;
using platform::vendors::ProgressionEvent;
using platform::vendors::ProgressionStatus;
using Bundle = std::map<std::string, JavaValue>;

struct EventCase {
  const char* operation;
  std::function<void()> send;
  const char* firebaseEvent;
  Bundle parameters;
  ProgressionStatus status;
  const char* progression;
};

// The progression name is the prefix plus the plain number, so 4 gives level_4 and 12 gives
// gift_box_level_12, with no padding; 0 is a valid id. The achievement score is a Firebase
// parameter and does not enter the name.
const EventCase kEvents[] = {
    {"LevelStartEvent", [] { EventManager::LevelStartEvent(4); }, "level_start", {{"level_id", JavaValue::Int(4)}},
     ProgressionStatus::Start, "level_4"},
    {"LevelCompleteEvent", [] { EventManager::LevelCompleteEvent(4); }, "level_complete",
     {{"level_id", JavaValue::Int(4)}}, ProgressionStatus::Complete, "level_4"},
    {"LevelFailEvent", [] { EventManager::LevelFailEvent(0); }, "level_fail", {{"level_id", JavaValue::Int(0)}},
     ProgressionStatus::Fail, "level_0"},
    {"AchievementLevelStart", [] { EventManager::AchievementLevelStart(3, 1); }, "achievement_level_start",
     {{"achievement_level_id", JavaValue::Int(3)}, {"score", JavaValue::Int(1)}}, ProgressionStatus::Start,
     "achievement_level_3"},
    {"AchievementLevelComplete", [] { EventManager::AchievementLevelComplete(3, 2); }, "achievement_level_complete",
     {{"achievement_level_id", JavaValue::Int(3)}, {"score", JavaValue::Int(2)}}, ProgressionStatus::Complete,
     "achievement_level_3"},
    {"GiftBoxLevelStart", [] { EventManager::GiftBoxLevelStart(1); }, "gift_box_level_start",
     {{"gift_box_level_id", JavaValue::Int(1)}}, ProgressionStatus::Start, "gift_box_level_1"},
    {"GiftBoxLevelFail", [] { EventManager::GiftBoxLevelFail(2); }, "gift_box_level_fail",
     {{"gift_box_level_id", JavaValue::Int(2)}}, ProgressionStatus::Fail, "gift_box_level_2"},
    {"GiftBoxLevelComplete", [] { EventManager::GiftBoxLevelComplete(12); }, "gift_box_level_complete",
     {{"gift_box_level_id", JavaValue::Int(12)}}, ProgressionStatus::Complete, "gift_box_level_12"},
};

// Sets only the status and the first progression; the other fields keep their defaults, and the
// whole event is compared.
ProgressionEvent Progression(const EventCase& c) {
  ProgressionEvent event;
  event.status = c.status;
  event.progression01 = c.progression;
  return event;
}

class EventManagerTest : public game_testing::GameServicesTest {};

TEST_F(EventManagerTest, EachOperationSendsItsAnalyticsEventThenItsProgression) {
  ASSERT_TRUE(StartCore()) << Core::staticSetUpError();
  for (const EventCase& c : kEvents) {
    SCOPED_TRACE(c.operation);
    // Counts are taken before each call, so events sent while the core started, or by earlier
    // rows, do not matter.
    const std::size_t sent = device->analytics().events().size();
    const std::size_t progressions = gameAnalytics->events().size();
    c.send();

    const auto events = device->analytics().events();
    ASSERT_EQ(events.size(), sent + 1);
    EXPECT_EQ(events.back().name, c.firebaseEvent);
    EXPECT_EQ(events.back().parameters, c.parameters);
    ASSERT_EQ(gameAnalytics->events().size(), progressions + 1);
    EXPECT_EQ(gameAnalytics->events().back(), Progression(c));
  }
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(EventManagerTest, AnAnalyticsFailureIsLoggedAndTheProgressionStillGoes) {
  ASSERT_TRUE(StartCore()) << Core::staticSetUpError();
  device->ThrowOnCall(platform::android::kFirebaseAnalyticsClass, "logEvent", "java.lang.IllegalStateException",
                      "analytics is down");
  EventManager::LevelStartEvent(5);
  EXPECT_TRUE(device->analytics().events().empty());
  ASSERT_EQ(gameAnalytics->events().size(), 1u);
  EXPECT_EQ(gameAnalytics->events()[0].progression01, "level_5");
  // The two counts together say that the single error logged is the one with the text of the
  // failure.
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_EQ(log.Count(engine::LogType::Error, "analytics is down"), 1);
}

TEST_F(EventManagerTest, WithNoAnalyticsServiceOnlyGameAnalyticsHearsOfIt) {
  // Stays in force until the end of the test, and the core is not started at all.
  game_testing::NoFrameworkServices noServices;
  for (const EventCase& c : kEvents) {
    SCOPED_TRACE(c.operation);
    c.send();
    EXPECT_EQ(gameAnalytics->events().back(), Progression(c));
  }
  // One progression for each of the eight rows, so the missing service neither drops nor repeats
  // one.
  EXPECT_EQ(gameAnalytics->events().size(), std::size(kEvents));
  EXPECT_TRUE(device->analytics().events().empty());
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

}  // namespace
