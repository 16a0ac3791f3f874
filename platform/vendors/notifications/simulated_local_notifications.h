#pragma once

#include <filesystem>

#include "engine/core/application.h"
#include "platform/vendors/notifications/local_notifications.h"
#include "platform/vendors/notifications/notification_file.h"

namespace platform::vendors {

// The notification service of a simulated device. Channels and notifications are kept in
// "local_notifications.json" in the given folder, rewritten atomically after every change, so
// a simulation created later on the same folder (the next app start) sees them. Whenever the
// service is used, every scheduled notification whose fire time has come on engine::Clock
// (local time) becomes displayed. An unreadable file is moved aside with a logged error and
// the service starts empty.
class SimulatedLocalNotifications final : public LocalNotifications {
 public:
  static constexpr const char* kFileName = "local_notifications.json";

  // Loads the records kept in `folder` (none yet: an empty service).
  explicit SimulatedLocalNotifications(std::filesystem::path folder = engine::Application::persistentDataPath());

  void RegisterChannel(const NotificationChannel& channel) override;
  std::vector<NotificationChannel> channels() const override;
  int Schedule(const Notification& notification, const std::string& channelId) override;
  void Cancel(int id) override;
  void CancelAll() override;
  void CancelAllDisplayed() override;
  std::vector<PostedNotification> scheduled() const override;
  std::vector<PostedNotification> displayed() const override;
  NotificationStatus Status(int id) const override;

  // Where the records are kept.
  const std::filesystem::path& file() const { return file_; }

 private:
  void Load();
  // Displays what has fallen due; saves when anything changed.
  void Deliver() const;
  void Save() const;
  std::vector<PostedNotification> InStatus(NotificationStatus status) const;

  std::filesystem::path file_;
  mutable NotificationRecords records_;
};

}  // namespace platform::vendors
