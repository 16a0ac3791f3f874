/*
 * Checks scheduling, display, cancelling and storage of local notifications on the simulated
 * service. Start builds a service on the fixture's data folder, so calling it again plays the next
 * app start, which knows only what the file holds. Time comes from the fixture's clock: a test
 * schedules, advances the clock and asks the service, which moves due notifications from scheduled
 * to displayed. A channel must be registered before anything is scheduled on it. The last test
 * goes through the default service instead of Start.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/vendors/notifications/simulated_local_notifications.h"
#include "tests/support/engine_fixture.h"

using namespace std::chrono_literals;
using platform::vendors::LocalNotifications;
using platform::vendors::Notification;
using platform::vendors::NotificationChannel;
using platform::vendors::NotificationImportance;
using platform::vendors::NotificationStatus;
using platform::vendors::PostedNotification;
using platform::vendors::SimulatedLocalNotifications;

namespace {

const NotificationChannel kChannel{"reminders", "Shop", NotificationImportance::Default, "Generic notifications"};

class LocalNotificationsTest : public testing_support::EngineTest {
 protected:
  // Sets local time apart from UTC, so that a fire time computed from the wrong one is off by two
  // hours.
  LocalNotificationsTest() { clock->SetLocalOffset(2h); }

  // One app start: a fresh service on the same data folder.
  std::unique_ptr<SimulatedLocalNotifications> Start() {
    return std::make_unique<SimulatedLocalNotifications>(dataDir.path());
  }

  // The empty third field is the fire time, which ScheduleAfter fills in from its delay.
  static Notification Reminder(std::string text) {
    return {"Shop", std::move(text), {}, "icon_0", "icon_1"};
  }

  std::filesystem::path file() const { return dataDir.path() / SimulatedLocalNotifications::kFileName; }
};

TEST_F(LocalNotificationsTest, SchedulesOnARegisteredChannelAtLocalTime) {
  auto service = Start();
  service->RegisterChannel(kChannel);
  // Scheduled in reverse order on purpose; a list kept in the order of the calls would fail below.
  const int later = service->ScheduleAfter(Reminder("later"), "reminders", 12h);
  const int sooner = service->ScheduleAfter(Reminder("sooner"), "reminders", 6h);
  EXPECT_NE(later, sooner);

  const auto scheduled = service->scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0].id, sooner);  // listed by fire time
  EXPECT_EQ(scheduled[0].channelId, "reminders");
  // Exact equality works because the test clock stands still between scheduling and this check.
  EXPECT_EQ(scheduled[0].notification.fireTime, clock->LocalNow() + 6h);
  EXPECT_EQ(scheduled[0].notification.smallIcon, "icon_0");
  EXPECT_EQ(scheduled[0].notification.largeIcon, "icon_1");
  EXPECT_EQ(scheduled[1].notification.text, "later");
  EXPECT_EQ(service->Status(later), NotificationStatus::Scheduled);
  // An id that was never given out is answered, not refused.
  EXPECT_EQ(service->Status(12345), NotificationStatus::Unknown);
}

TEST_F(LocalNotificationsTest, SchedulingNeedsARegisteredChannel) {
  auto service = Start();
  EXPECT_THROW(service->ScheduleAfter(Reminder("x"), "reminders", 1h), std::invalid_argument);
  EXPECT_THROW(service->RegisterChannel({"", "No id", NotificationImportance::Low, ""}), std::invalid_argument);
  // The calls that threw must leave nothing behind.
  EXPECT_TRUE(service->scheduled().empty());
}

TEST_F(LocalNotificationsTest, RegisteringAChannelAgainUpdatesIt) {
  auto service = Start();
  service->RegisterChannel(kChannel);
  // Keeps the id and changes the rest; the service recognizes the channel by its id and ends up
  // with one, not two.
  NotificationChannel renamed = kChannel;
  renamed.name = "Shop 2";
  renamed.importance = NotificationImportance::High;
  service->RegisterChannel(renamed);
  EXPECT_EQ(service->channels(), std::vector<NotificationChannel>{renamed});
}

TEST_F(LocalNotificationsTest, ANotificationIsDisplayedOnceItsFireTimeHasCome) {
  auto service = Start();
  service->RegisterChannel(kChannel);
  const int id = service->ScheduleAfter(Reminder("soon"), "reminders", 1h);
  // One second short of the hour, so still scheduled. The next second reaches the fire time
  // exactly, and that already counts as displayed.
  clock->Advance(1h - 1s);
  EXPECT_EQ(service->Status(id), NotificationStatus::Scheduled);
  clock->Advance(1s);
  EXPECT_EQ(service->Status(id), NotificationStatus::Displayed);
  EXPECT_TRUE(service->scheduled().empty());
  ASSERT_EQ(service->displayed().size(), 1u);
  EXPECT_EQ(service->displayed()[0].id, id);

  // A negative delay is accepted: the fire time lies a minute back, so the notification is due at
  // once.
  const int past = service->ScheduleAfter(Reminder("at once"), "reminders", -1min);
  EXPECT_EQ(service->Status(past), NotificationStatus::Displayed);
}

TEST_F(LocalNotificationsTest, CancellingByIdAndTheDisplayedOnes) {
  auto service = Start();
  service->RegisterChannel(kChannel);
  const int shown = service->ScheduleAfter(Reminder("shown"), "reminders", 1h);
  const int kept = service->ScheduleAfter(Reminder("kept"), "reminders", 5h);
  const int cancelled = service->ScheduleAfter(Reminder("cancelled"), "reminders", 6h);
  // Past the 1h of the first and short of the 5h and 6h of the others, which gives one displayed
  // and two pending.
  clock->Advance(2h);

  service->Cancel(cancelled);
  service->Cancel(999);  // unknown: nothing happens
  // A cancelled notification is forgotten: its status is the same as for an id that never existed.
  EXPECT_EQ(service->Status(cancelled), NotificationStatus::Unknown);
  // Takes away displayed notifications only; the pending one below has to survive.
  service->CancelAllDisplayed();
  EXPECT_EQ(service->Status(shown), NotificationStatus::Unknown);
  EXPECT_EQ(service->Status(kept), NotificationStatus::Scheduled);
}

TEST_F(LocalNotificationsTest, WhatOneStartSchedulesTheNextSeesAndCanCancel) {
  int first;
  {
    auto service = Start();
    service->RegisterChannel(kChannel);
    // The service ends with this block, so the next one can learn of the notification only from
    // the file.
    first = service->ScheduleAfter(Reminder("from the first start"), "reminders", 6h);
  }
  clock->Advance(30min);
  auto second = Start();
  EXPECT_EQ(second->channels(), std::vector<NotificationChannel>{kChannel});
  const auto carried = second->scheduled();
  ASSERT_EQ(carried.size(), 1u);
  EXPECT_EQ(carried[0].id, first);
  // The file keeps the fire time itself, not the remaining delay: 6h set half an hour ago leave 5h
  // 30min from now.
  EXPECT_EQ(carried[0].notification, (Notification{"Shop", "from the first start", clock->LocalNow() + 5h + 30min,
                                                   "icon_0", "icon_1"}));

  second->CancelAll();
  const int next = second->ScheduleAfter(Reminder("from the second start"), "reminders", 6h);
  // Holds although CancelAll has just emptied the list, so the next id cannot be worked out from
  // the notifications left; it has to be kept by itself.
  EXPECT_GT(next, first);  // ids are never handed out twice

  // The second service is still alive here, so its changes must reach the file with each call and
  // not when it is destroyed.
  auto third = Start();
  const auto left = third->scheduled();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].id, next);
  EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));
}

TEST_F(LocalNotificationsTest, DisplayingIsKeptAcrossStarts) {
  {
    auto service = Start();
    service->RegisterChannel(kChannel);
    service->ScheduleAfter(Reminder("fires"), "reminders", 1h);
    clock->Advance(2h);
    EXPECT_EQ(service->displayed().size(), 1u);
  }
  // Back to the hour of scheduling, when the fire time lies ahead again. A status worked out anew
  // from the clock would say "scheduled"; the stored one must win.
  clock->Set(clock->UtcNow() - 2h);  // even when the clock is put back, it was shown
  EXPECT_EQ(Start()->displayed().size(), 1u);
}

TEST_F(LocalNotificationsTest, CancelAllClearsEverythingForTheNextStartToo) {
  {
    auto service = Start();
    service->RegisterChannel(kChannel);
    service->ScheduleAfter(Reminder("shown"), "reminders", 1h);
    service->ScheduleAfter(Reminder("pending"), "reminders", 9h);
    // Between 1h and 9h, so CancelAll meets one displayed and one pending notification and has to
    // clear both.
    clock->Advance(2h);
    service->CancelAll();
    EXPECT_TRUE(service->scheduled().empty());
    EXPECT_TRUE(service->displayed().empty());
  }
  auto next = Start();
  EXPECT_TRUE(next->scheduled().empty());
  EXPECT_TRUE(next->displayed().empty());
  EXPECT_EQ(next->channels().size(), 1u);  // channels stay registered
}

TEST_F(LocalNotificationsTest, AnUnreadableFileIsMovedAsideAndTheServiceStartsEmpty) {
  // Three depths of damage: text that does not parse, a notification without its fields, and
  // well-formed data with an importance that does not exist.
  const char* contents[] = {
      "not json",
      R"({"nextId": 1, "channels": [], "notifications": [{"id": 1}]})",
      R"({"nextId": 3, "channels": [{"id": "a", "name": "A", "importance": "Loud", "description": ""}],
          "notifications": []})",
  };
  for (const char* text : contents) {
    // Files moved aside in an earlier round would otherwise be counted again below.
    std::filesystem::remove_all(dataDir.path());
    std::filesystem::create_directories(dataDir.path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // service starts.
    std::ofstream(file()) << text;
    log.Clear();
    auto service = Start();
    // In the third case the file does list a channel; nothing of a rejected file may be taken over
    // in part.
    EXPECT_TRUE(service->channels().empty()) << text;
    EXPECT_EQ(log.Count(engine::LogType::Error, "moved it to"), 1) << text;
    EXPECT_FALSE(std::filesystem::exists(file())) << text;
    int asideFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir.path())) {
      // The bool adds 0 or 1, so this counts the matching names.
      asideFiles += entry.path().filename().string().starts_with("local_notifications.json.corrupt-");
    }
    EXPECT_EQ(asideFiles, 1) << text;
  }
}

TEST_F(LocalNotificationsTest, TheDefaultServiceUsesThePersistentDataFolder) {
  // No service was installed here, so Current() supplies the default one. Registering a channel is
  // enough to write the file, and its place shows which folder is used.
  LocalNotifications::Current().RegisterChannel(kChannel);
  EXPECT_TRUE(std::filesystem::exists(file()));
}

}  // namespace
