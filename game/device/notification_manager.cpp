/*
 * Replaces the scheduled reminders with a new set each time the manager starts. Awake must run
 * first, since it stores the product name that serves as both channel name and title. Start then
 * cancels what is scheduled, registers the channel and schedules one notification per delay.
 */
#include "game/device/notification_manager.h"

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/lifetime.h"
#include "engine/core/random.h"
#include "game/tools/instance_claim.h"
#include "platform/vendors/notifications/local_notifications.h"

// The count must change with the list: with fewer texts the array would end in null pointers,
// which cannot become the std::string that SendNotification takes.
const std::array<const char*, 11> NotificationManager::kTexts = {
    "Big sale days have started, come back and complete your collection.",
    "Your discount coupons are ready! Come and start playing.",
    "If you buy a phone, TV is free! Are you ready?",
    "Your piggy bank is full, now you are ready to shop. Come on.",
    "Piggy missed you so much. Come and blow it off.",
    "Piggy is about to fill up, do you want to blow it off?",
    "You won't believe what you can get for so cheap. Come back and start playing.",
    "Huge discount, new items. Join in on the shopping spree.",
    "Payday! We're waiting for you.",
    "You got a raise, it's time to spend your money.",
    "99% discount opportunity! Don't miss the game console you want so much,",
};

namespace {
platform::vendors::LocalNotifications& Service() { return platform::vendors::LocalNotifications::Current(); }
}  // namespace

void NotificationManager::Awake() {
  if (!FeskTools::ClaimInstance(Instance, this, gameObject())) return;
  engine::DontDestroyOnLoad(gameObject());
  appName_ = engine::Application::productName();
}

void NotificationManager::Start() {
  // Cancelling has to come before scheduling, or it would remove the new reminders too.
  RemoveScheduledNotifications();
  CreateNotificationChannel();
  // Read once, so that all delays count from the same moment.
  const auto now = engine::Clock::Current()->LocalNow();
  for (const int hours : kDelayHours) {
    // Each delay draws its own text, so the same text can come up more than once.
    const char* text = kTexts[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kTexts.size())))];
    SendNotification(text, now + std::chrono::hours(hours));
  }
}

void NotificationManager::RemoveScheduledNotifications() {
  for (const auto& posted : Service().scheduled()) Service().Cancel(posted.id);
}

void NotificationManager::CreateNotificationChannel() {
  platform::vendors::NotificationChannel channel;
  channel.id = kChannelId;
  channel.name = appName_;
  channel.description = kChannelDescription;
  channel.importance = platform::vendors::NotificationImportance::Default;
  Service().RegisterChannel(channel);
}

void NotificationManager::SendNotification(const std::string& body, std::chrono::system_clock::time_point fireTime) {
  platform::vendors::Notification notification;
  notification.title = appName_;
  notification.text = body;
  notification.fireTime = fireTime;
  notification.smallIcon = kSmallIcon;
  notification.largeIcon = kLargeIcon;
  // Uses the same id the channel was registered under; the two must stay equal.
  Service().Schedule(notification, kChannelId);
}
