/*
 * Converts the notification records to and from a JSON file. Loading parses the whole text,
 * rebuilds channels and then notifications, and checks ids as it goes, so a caller gets complete
 * records or an exception. Saving builds the same structure in memory before handing it to
 * WriteFileAtomically. The key and enum names used by the two directions must stay in step.
 */
#include "platform/vendors/notifications/notification_file.h"

#include <array>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/storage/atomic_file.h"

namespace platform::vendors {

namespace {

using nlohmann::json;
using Milliseconds = std::chrono::milliseconds;

// A new importance must be added here as well as to ToString, or files that contain it will fail
// to load.
constexpr std::array kImportances = {NotificationImportance::None, NotificationImportance::Min,
                                     NotificationImportance::Low, NotificationImportance::Default,
                                     NotificationImportance::High};

NotificationImportance ImportanceNamed(const std::string& name) {
  for (NotificationImportance importance : kImportances) {
    // The file stores the ToString names, so changing one makes files already written with it
    // unreadable.
    if (name == ToString(importance)) return importance;
  }
  throw std::runtime_error("unknown channel importance \"" + name + "\"");
}

const char* StatusName(NotificationStatus status) {
  // Any status other than Displayed, Unknown included, is written as "scheduled".
  return status == NotificationStatus::Displayed ? "displayed" : "scheduled";
}

NotificationStatus StatusNamed(const std::string& name) {
  if (name == "scheduled") return NotificationStatus::Scheduled;
  if (name == "displayed") return NotificationStatus::Displayed;
  throw std::runtime_error("unknown notification status \"" + name + "\"");
}

json ToJson(const NotificationChannel& channel) {
  return {{"id", channel.id},
          {"name", channel.name},
          {"importance", ToString(channel.importance)},
          {"description", channel.description}};
}

json ToJson(const NotificationRecords::Entry& entry) {
  const Notification& n = entry.posted.notification;
  // Fire times are cut to whole milliseconds, so a finer fraction does not survive a save and
  // load.
  return {{"id", entry.posted.id},
          {"channel", entry.posted.channelId},
          {"title", n.title},
          {"text", n.text},
          {"fireTimeLocalMs", std::chrono::duration_cast<Milliseconds>(n.fireTime.time_since_epoch()).count()},
          {"smallIcon", n.smallIcon},
          {"largeIcon", n.largeIcon},
          {"status", StatusName(entry.status)}};
}

// at() throws for a missing key and get() for a wrong type, so every field is required;
// LoadNotificationRecords converts those exceptions.
NotificationChannel ChannelFrom(const json& j) {
  return {j.at("id").get<std::string>(), j.at("name").get<std::string>(),
          ImportanceNamed(j.at("importance").get<std::string>()), j.at("description").get<std::string>()};
}

NotificationRecords::Entry EntryFrom(const json& j) {
  NotificationRecords::Entry entry;
  entry.posted.id = j.at("id").get<int>();
  // Ids start at 1, so zero and negative ones mark the file as invalid.
  if (entry.posted.id <= 0) throw std::runtime_error("notification id " + std::to_string(entry.posted.id));
  entry.posted.channelId = j.at("channel").get<std::string>();
  Notification& n = entry.posted.notification;
  n.title = j.at("title").get<std::string>();
  n.text = j.at("text").get<std::string>();
  n.fireTime = std::chrono::system_clock::time_point(Milliseconds(j.at("fireTimeLocalMs").get<std::int64_t>()));
  n.smallIcon = j.at("smallIcon").get<std::string>();
  n.largeIcon = j.at("largeIcon").get<std::string>();
  entry.status = StatusNamed(j.at("status").get<std::string>());
  return entry;
}

}  // namespace

NotificationRecords LoadNotificationRecords(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot be opened");
  std::stringstream text;
  text << in.rdbuf();
  try {
    const json root = json::parse(text.str());
    NotificationRecords records;
    records.nextId = root.at("nextId").get<int>();
    for (const json& channel : root.at("channels")) records.channels.push_back(ChannelFrom(channel));
    std::set<int> ids;
    for (const json& notification : root.at("notifications")) {
      records.notifications.push_back(EntryFrom(notification));
      const int id = records.notifications.back().posted.id;
      // insert reports false for an id already seen; ids have to be unique because Cancel and
      // Status look notifications up by id alone.
      if (!ids.insert(id).second) throw std::runtime_error("notification id " + std::to_string(id) + " twice");
      // Keeps the next id above every stored one: nextId 3 with ids 2 and 7 becomes 8, so a new
      // notification cannot reuse an id.
      if (id >= records.nextId) records.nextId = id + 1;
    }
    // Checked after the loop, so a stored 0 is raised by an entry with id 4 to 5 and accepted, but
    // is refused when there are no notifications.
    if (records.nextId <= 0) throw std::runtime_error("next id " + std::to_string(records.nextId));
    return records;
  } catch (const json::exception& error) {
    throw std::runtime_error(error.what());
  }
}

void SaveNotificationRecords(const std::filesystem::path& path, const NotificationRecords& records) {
  // Starting from json::array() makes an empty list save as [] instead of null.
  json channels = json::array();
  for (const NotificationChannel& channel : records.channels) channels.push_back(ToJson(channel));
  json notifications = json::array();
  for (const NotificationRecords::Entry& entry : records.notifications) notifications.push_back(ToJson(entry));
  const json root = {{"nextId", records.nextId}, {"channels", channels}, {"notifications", notifications}};
  WriteFileAtomically(path, root.dump(2) + "\n");
}

}  // namespace platform::vendors
