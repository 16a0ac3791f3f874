/*
 * Names the importance levels, turns a relative delay into a fire time for Schedule, and makes the
 * simulated service the locator's default.
 */
#include "platform/vendors/notifications/local_notifications.h"

#include "engine/core/clock.h"
#include "platform/vendors/notifications/simulated_local_notifications.h"
#include "platform/vendors/vendor_locator_impl.h"

namespace platform::vendors {

const char* ToString(NotificationImportance importance) {
  switch (importance) {
    case NotificationImportance::None: return "None";
    case NotificationImportance::Min: return "Min";
    case NotificationImportance::Low: return "Low";
    case NotificationImportance::Default: return "Default";
    case NotificationImportance::High: return "High";
  }
  return "Unknown";
}

int LocalNotifications::ScheduleAfter(Notification notification, const std::string& channelId,
                                      std::chrono::seconds delay) {
  // Overwrites any fire time the caller set, but only in this by-value copy. At 10:00:00 local
  // time a delay of 90 seconds gives 10:01:30. An unregistered channel still makes Schedule throw.
  notification.fireTime = engine::Clock::Current()->LocalNow() + delay;
  return Schedule(notification, channelId);
}

template <>
std::shared_ptr<LocalNotifications> MakeDefaultVendor<LocalNotifications>() {
  return std::make_shared<SimulatedLocalNotifications>();
}

template class VendorLocator<LocalNotifications>;

}  // namespace platform::vendors
