#pragma once

#include <array>
#include <chrono>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

// Schedules the reminder notifications at every app start, after cancelling what an earlier
// run scheduled, so the reminders always count from the last start.
class NotificationManager : public engine::Behaviour {
 public:
  static inline engine::Ref<NotificationManager> Instance;

  static constexpr const char* kChannelId = "brindlemarch";
  static constexpr const char* kChannelDescription = "Generic notifications";
  static constexpr const char* kSmallIcon = "icon_0";
  static constexpr const char* kLargeIcon = "icon_1";
  static constexpr std::array<int, 4> kDelayHours = {6, 12, 24, 48};
  static const std::array<const char*, 11> kTexts;

  // Cancels every reminder that is scheduled, whoever scheduled it.
  void RemoveScheduledNotifications();
  // Registers the reminders' channel with the device.
  void CreateNotificationChannel();
  // `fireTime` is a local time.
  void SendNotification(const std::string& body, std::chrono::system_clock::time_point fireTime);

  void Awake() override;
  void Start() override;

 private:
  std::string appName_;
};
