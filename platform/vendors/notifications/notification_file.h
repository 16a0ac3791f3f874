#pragma once

#include <filesystem>
#include <vector>

#include "platform/vendors/notifications/local_notifications.h"

namespace platform::vendors {

// What the simulated notification service keeps on disk between runs.
struct NotificationRecords {
  struct Entry {
    PostedNotification posted;
    NotificationStatus status = NotificationStatus::Scheduled;
  };

  int nextId = 1;
  std::vector<NotificationChannel> channels;
  std::vector<Entry> notifications;
};

// Reads the records; throws std::runtime_error when the file is not a valid record file.
NotificationRecords LoadNotificationRecords(const std::filesystem::path& path);
// Writes them atomically; throws std::filesystem::filesystem_error when that fails.
void SaveNotificationRecords(const std::filesystem::path& path, const NotificationRecords& records);

}  // namespace platform::vendors
