/*
 * Drives three device components and reads back what they recorded: vibration presets, scheduled
 * reminders and an in-game log. The vibration and reminder fixtures install a simulated service
 * before they add the component under test, so the component finds it from its first frame. Tests
 * then move frames, game time or the clock and compare the recorded results. The log tests need no
 * service and send messages straight to the engine's log or to the manager.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/core.h"
#include "game/device/debug_check_manager.h"
#include "game/device/haptic_manager.h"
#include "game/device/notification_manager.h"
#include "game/player/data_manager.h"
#include "platform/vendors/haptics/simulated_haptics.h"
#include "platform/vendors/notifications/simulated_local_notifications.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::vendors::HapticType;

// Members are initialised before the constructor body runs, so haptics already exists when it is
// installed. The fixture keeps its own shared pointer to read the played presets later.
class HapticManagerTest : public testing_support::EngineTest {
 protected:
  std::shared_ptr<platform::vendors::SimulatedHaptics> haptics = std::make_shared<platform::vendors::SimulatedHaptics>();
  HapticManager* manager = nullptr;

  HapticManagerTest() {
    platform::vendors::Haptics::Install(haptics);
    manager = engine::GameObject::Create("Haptics")->AddComponent<HapticManager>();
  }
};

// The manager exists before the setting changes, so the empty second result shows that vibration
// is looked up at each request and not remembered from creation.
TEST_F(HapticManagerTest, PresetsPlayOnlyWithVibrationOn) {
  manager->GenerateHaptic(HapticType::LightImpact);
  DataManager::SetVibration(false);
  manager->GenerateHaptic(HapticType::MediumImpact);
  EXPECT_EQ(haptics->presets(), std::vector<HapticType>{HapticType::LightImpact});
}

// The requests fall at about 0, 0.1 and 0.25 s. The second is inside the 0.2 s interval and is
// dropped, and it must not extend the wait: counted from 0.1 s the limit would be 0.3 s, and the
// third would be lost too.
TEST_F(HapticManagerTest, TheIntervalVariantPlaysOncePerIntervalOfGameTime) {
  manager->GenerateHapticWithInterval(HapticType::LightImpact, 0.2f);
  driver.RunFor(0.1f);
  manager->GenerateHapticWithInterval(HapticType::LightImpact, 0.2f);
  driver.RunFor(0.15f);
  manager->GenerateHapticWithInterval(HapticType::LightImpact, 0.2f);
  EXPECT_EQ(haptics->presets().size(), 2u);
}

// Had the muted request stored 1 + 5 = 6 s as the next allowed time, the request after switching
// on would be swallowed and no preset recorded.
TEST_F(HapticManagerTest, WithVibrationOffTheIntervalClockDoesNotMove) {
  DataManager::SetVibration(false);
  driver.RunFor(1.0f);
  manager->GenerateHapticWithInterval(HapticType::LightImpact, 5.0f);
  EXPECT_EQ(manager->nextTimeToHaptic, 0.0f);
  DataManager::SetVibration(true);
  manager->GenerateHapticWithInterval(HapticType::LightImpact, 5.0f);
  EXPECT_EQ(haptics->presets().size(), 1u);
}

// An engine reference reads as false once its object is destroyed. The frame in between gives the
// removal time to take effect.
TEST_F(HapticManagerTest, ASecondManagerRemovesItsObject) {
  const engine::Ref<engine::GameObject> second = engine::GameObject::Create("More haptics");
  second->AddComponent<HapticManager>();
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(HapticManager::Instance.get(), manager);
}

class NotificationManagerTest : public testing_support::EngineTest {
 protected:
  // Set before any start, because the product name is expected back as notification title and
  // channel name.
  NotificationManagerTest() { engine::Application::SetIdentity("Studio", "Shop Game", "com.studio.shop", "1.0"); }

  // One app start: a fresh notification service on the data folder, and the manager's first frame.
  std::shared_ptr<platform::vendors::SimulatedLocalNotifications> StartApp() {
    auto service = std::make_shared<platform::vendors::SimulatedLocalNotifications>(dataDir.path());
    platform::vendors::LocalNotifications::Install(service);
    // Destroyed at once, so the old manager is gone before the new one is added and the two never
    // meet as duplicates.
    if (NotificationManager::Instance) engine::DestroyImmediate(NotificationManager::Instance->gameObject());
    engine::GameObject::Create("Notifications")->AddComponent<NotificationManager>();
    Step();
    return service;
  }
};

TEST_F(NotificationManagerTest, EachStartReplacesTheRemindersOfTheLastOne) {
  StartApp();
  clock->Advance(std::chrono::minutes(40));
  // Read after the 40 minutes and before the start, so delays count from the second start. A
  // reminder left from the first would be 40 minutes short: 24 h would become 23 h 20 min, which
  // the cast truncates to 23.
  const auto secondStart = engine::Clock::Current()->LocalNow();
  const auto service = StartApp();

  const auto scheduled = service->scheduled();
  ASSERT_EQ(scheduled.size(), 4u);
  // A set, because the test accepts whichever of the known texts was picked, repeats included.
  const std::set<std::string> texts(NotificationManager::kTexts.begin(), NotificationManager::kTexts.end());
  for (std::size_t i = 0; i < scheduled.size(); ++i) {
    const auto& posted = scheduled[i];
    EXPECT_EQ(posted.channelId, "brindlemarch");
    EXPECT_EQ(posted.notification.title, "Shop Game");
    EXPECT_EQ(posted.notification.smallIcon, "icon_0");
    EXPECT_EQ(posted.notification.largeIcon, "icon_1");
    EXPECT_TRUE(texts.count(posted.notification.text)) << posted.notification.text;
    const auto delay = std::chrono::duration_cast<std::chrono::hours>(posted.notification.fireTime - secondStart);
    EXPECT_EQ(delay.count(), NotificationManager::kDelayHours[i]);
  }
  ASSERT_EQ(service->channels().size(), 1u);
  EXPECT_EQ(service->channels()[0].description, "Generic notifications");
  EXPECT_EQ(service->channels()[0].name, "Shop Game");
}

class DebugCheckManagerTest : public testing_support::EngineTest {
 protected:
  DebugCheckManager* manager = engine::GameObject::Create("Debug")->AddComponent<DebugCheckManager>();
};

// Five messages go in and two come out: the warning and the note fail by type, the last by its
// thread. The join makes sure that message was sent before the entries are counted.
TEST_F(DebugCheckManagerTest, ShowsErrorsAndExceptionsOfTheMainThreadOnly) {
  engine::Debug::LogWarning("a warning");
  engine::Debug::Log("a note");
  engine::Debug::Write(engine::LogType::Error, "broken", "at Shop.Pay");
  engine::Debug::LogException(std::runtime_error("thrown"));
  std::thread([] { engine::Debug::LogError("from elsewhere"); }).join();
  ASSERT_EQ(manager->entries().size(), 2u);
  EXPECT_EQ(manager->entries()[0], "broken  at Shop.Pay");
  // rfind from position 0 tests for a prefix, since the stack text after the two spaces is left
  // open.
  EXPECT_EQ(manager->entries()[1].rfind("exception: thrown  ", 0), 0u);
  EXPECT_EQ(manager->text().rfind("\nbroken  at Shop.Pay\nexception: thrown", 0), 0u);
}

TEST_F(DebugCheckManagerTest, KeepsTheLastTwoHundredEntries) {
  for (int i = 0; i < 250; ++i) manager->SendDebug("line " + std::to_string(i));
  ASSERT_EQ(manager->entries().size(), DebugCheckManager::kMaxEntries);
  EXPECT_EQ(manager->entries().front(), "line 50");
  EXPECT_EQ(manager->entries().back(), "line 249");
  manager->ClearButtonClick();
  EXPECT_EQ(manager->text(), "");
}

TEST_F(DebugCheckManagerTest, FormatsNumberedArguments) {
  manager->SendDebug("lock {0}, {1} s left of {2}; {{braces}}", true, 3, 9.5f);
  EXPECT_EQ(manager->entries().back(), "lock True, 3 s left of 9.5; {braces}");
  // With one argument, {1} points past the end, {x} is no number, {0 is not closed and } has no
  // partner. Each must throw.
  for (const char* bad : {"{1}", "{x}", "{0", "}"}) EXPECT_THROW(manager->SendDebug(bad, 1), std::invalid_argument) << bad;
}

}  // namespace
