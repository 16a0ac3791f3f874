/*
 * Keeps one set of records in memory and lets time catch up only when a call arrives; no timer
 * runs. Calls that read or edit notifications first go through Deliver, which turns due entries
 * from Scheduled to Displayed, then do their own work, and edits end in Save, which hands over the
 * whole set. The file is read once, in the constructor, so after that the records in memory are
 * what counts.
 */
#include "platform/vendors/notifications/simulated_local_notifications.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/debug.h"

namespace platform::vendors {

namespace {
std::chrono::system_clock::time_point LocalNow() { return engine::Clock::Current()->LocalNow(); }
}  // namespace

SimulatedLocalNotifications::SimulatedLocalNotifications(std::filesystem::path folder)
    : file_(std::move(folder) / kFileName) {
  Load();
}

// A missing file leaves records_ at its defaults. So does one that cannot be examined, because
// this overload of exists() returns false on an error instead of throwing.
void SimulatedLocalNotifications::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  try {
    records_ = LoadNotificationRecords(file_);
  } catch (const std::exception& error) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           engine::Clock::Current()->UtcNow().time_since_epoch()).count();
    // Moving the file away keeps its content from being replaced by the next Save. At 1700000000
    // seconds the new name ends in ".json.corrupt-1700000000".
    const std::filesystem::path aside = file_.string() + ".corrupt-" + std::to_string(stamp);
    std::filesystem::rename(file_, aside, ec);
    engine::Debug::LogError("Local notifications file '" + file_.string() + "' is unreadable (" + error.what() +
                            "); moved it to '" + aside.string() + "' and started without notifications");
  }
}

// A std::exception is logged and not passed on, so the caller's change stays in memory and goes
// out with the next Save that succeeds.
void SimulatedLocalNotifications::Save() const {
  try {
    SaveNotificationRecords(file_, records_);
  } catch (const std::exception& error) {
    engine::Debug::LogError("Local notifications could not be saved to '" + file_.string() + "': " + error.what());
  }
}

void SimulatedLocalNotifications::Deliver() const {
  // Read once, so all entries are judged against the same instant. An entry due at exactly this
  // time counts as due.
  const auto now = LocalNow();
  bool changed = false;
  for (NotificationRecords::Entry& entry : records_.notifications) {
    if (entry.status == NotificationStatus::Scheduled && entry.posted.notification.fireTime <= now) {
      entry.status = NotificationStatus::Displayed;
      changed = true;
    }
  }
  if (changed) Save();
}

void SimulatedLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  // Checked before Deliver, so a rejected call changes nothing.
  if (channel.id.empty()) throw std::invalid_argument("a notification channel needs an id");
  Deliver();
  auto existing = std::find_if(records_.channels.begin(), records_.channels.end(),
                               [&](const NotificationChannel& c) { return c.id == channel.id; });
  if (existing != records_.channels.end()) {
    *existing = channel;
  } else {
    records_.channels.push_back(channel);
  }
  Save();
}

std::vector<NotificationChannel> SimulatedLocalNotifications::channels() const { return records_.channels; }

int SimulatedLocalNotifications::Schedule(const Notification& notification, const std::string& channelId) {
  const bool known = std::any_of(records_.channels.begin(), records_.channels.end(),
                                 [&](const NotificationChannel& c) { return c.id == channelId; });
  if (!known) throw std::invalid_argument("no notification channel \"" + channelId + "\" is registered");
  Deliver();
  // Cancelling does not give a number back, so an old id cannot come to mean a newer notification.
  const int id = records_.nextId++;
  // A fire time of 09:59 scheduled at 10:00 is stored as Displayed straight away, without ever
  // being Scheduled.
  const bool due = notification.fireTime <= LocalNow();
  records_.notifications.push_back(
      {{id, channelId, notification}, due ? NotificationStatus::Displayed : NotificationStatus::Scheduled});
  Save();
  return id;
}

void SimulatedLocalNotifications::Cancel(int id) {
  Deliver();
  if (std::erase_if(records_.notifications, [id](const auto& entry) { return entry.posted.id == id; }) > 0) Save();
}

void SimulatedLocalNotifications::CancelAll() {
  Deliver();
  records_.notifications.clear();
  Save();
}

void SimulatedLocalNotifications::CancelAllDisplayed() {
  // Needed before the erase: what fell due since the last call counts as displayed and must go
  // too.
  Deliver();
  std::erase_if(records_.notifications,
                [](const auto& entry) { return entry.status == NotificationStatus::Displayed; });
  Save();
}

std::vector<PostedNotification> SimulatedLocalNotifications::InStatus(NotificationStatus status) const {
  Deliver();
  std::vector<PostedNotification> result;
  for (const NotificationRecords::Entry& entry : records_.notifications) {
    if (entry.status == status) result.push_back(entry.posted);
  }
  // Equal fire times keep the order of the records, where new entries are appended.
  std::stable_sort(result.begin(), result.end(), [](const PostedNotification& a, const PostedNotification& b) {
    return a.notification.fireTime < b.notification.fireTime;
  });
  return result;
}

std::vector<PostedNotification> SimulatedLocalNotifications::scheduled() const {
  return InStatus(NotificationStatus::Scheduled);
}

std::vector<PostedNotification> SimulatedLocalNotifications::displayed() const {
  return InStatus(NotificationStatus::Displayed);
}

NotificationStatus SimulatedLocalNotifications::Status(int id) const {
  Deliver();
  for (const NotificationRecords::Entry& entry : records_.notifications) {
    if (entry.posted.id == id) return entry.status;
  }
  // Reached for ids never handed out and for cancelled ones alike.
  return NotificationStatus::Unknown;
}

}  // namespace platform::vendors
