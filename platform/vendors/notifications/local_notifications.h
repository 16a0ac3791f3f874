#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/vendors/vendor_locator.h"

namespace platform::vendors {

enum class NotificationImportance { None, Min, Low, Default, High };

const char* ToString(NotificationImportance importance);

struct NotificationChannel {
  std::string id;
  std::string name;
  NotificationImportance importance = NotificationImportance::Default;
  std::string description;

  bool operator==(const NotificationChannel&) const = default;
};

struct Notification {
  std::string title;
  std::string text;
  // Local time, as engine::Clock::LocalNow() reads it.
  std::chrono::system_clock::time_point fireTime;
  // Names of the app's icon resources.
  std::string smallIcon;
  std::string largeIcon;

  bool operator==(const Notification&) const = default;
};

enum class NotificationStatus { Unknown, Scheduled, Displayed };

struct PostedNotification {
  int id;
  std::string channelId;
  Notification notification;

  bool operator==(const PostedNotification&) const = default;
};

// The device's local-notification service. Channels and scheduled notifications outlive the
// app: what one run schedules, the next run can list and cancel. A scheduled notification
// whose fire time has come is displayed.
class LocalNotifications : public VendorLocator<LocalNotifications> {
 public:
  virtual ~LocalNotifications() = default;

  // Registering an id again updates that channel.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual std::vector<NotificationChannel> channels() const = 0;

  // Returns the new notification's id. Throws std::invalid_argument when no channel of that
  // id is registered.
  virtual int Schedule(const Notification& notification, const std::string& channelId) = 0;
  // Schedules it to fire `delay` after the local time now.
  int ScheduleAfter(Notification notification, const std::string& channelId, std::chrono::seconds delay);

  // Removes the notification, scheduled or displayed.
  virtual void Cancel(int id) = 0;
  // Removes every scheduled and every displayed notification.
  virtual void CancelAll() = 0;
  // Removes the displayed ones; scheduled ones still fire.
  virtual void CancelAllDisplayed() = 0;

  // In order of fire time, then of scheduling.
  virtual std::vector<PostedNotification> scheduled() const = 0;
  virtual std::vector<PostedNotification> displayed() const = 0;
  virtual NotificationStatus Status(int id) const = 0;
};

}  // namespace platform::vendors
