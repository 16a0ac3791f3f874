/*
 * Gives typed access to the player's saved values, with a default for a key that has none. Getters
 * and setters go straight to the key-value store without a copy kept here, and level, currency and
 * heart changes also raise an event. Inside a Batch those events wait in a shared queue until the
 * outermost batch commits, so listeners hear of a change only after it is stored. Dates are saved
 * as text through FormatDate and ParseDate. The depth counter and the queue are plain shared state
 * without a lock, so batches and event-raising writes belong on one thread.
 */
#include "game/player/data_manager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "game/player/stored_keys.h"
#include "platform/storage/key_value_store.h"

namespace {

platform::KeyValueStore& Store() { return platform::KeyValueStore::Default(); }

int Int(const char* key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float Float(const char* key, float defaultValue) { return Store().GetFloat(key, defaultValue); }

// Change events of writes made inside an open batch, raised when it commits.
int batchDepth = 0;
// A static inside the function, so the queue exists from its first use whatever the order of
// static initialisation.
std::vector<std::function<void()>>& PendingEvents() {
  static std::vector<std::function<void()>> pending;
  return pending;
}

// Runs the event now, or queues it while a batch is open. A queued callback runs after the setter
// has returned, so it must capture by value.
void Raise(std::function<void()> raise) {
  if (batchDepth > 0) {
    PendingEvents().push_back(std::move(raise));
  } else {
    raise();
  }
}

}  // namespace

// outermost_ is settled before the body raises the depth, so it is true just for a batch opened
// while no other was.
DataManager::Batch::Batch() : store_(Store()), outermost_(batchDepth == 0) { ++batchDepth; }

// Leaving the scope without Commit gives up the batch: the outermost one drops the queued events
// unraised. After a Commit there is nothing left to do, and the early return keeps the depth from
// being lowered twice.
DataManager::Batch::~Batch() {
  if (!open_) return;
  --batchDepth;
  if (outermost_) PendingEvents().clear();
}

// A second call returns false and changes nothing.
bool DataManager::Batch::Commit() {
  if (!open_) return false;
  open_ = false;
  --batchDepth;
  // An inner batch leaves the queue alone; its events wait for the outermost commit.
  if (!outermost_) return store_.Commit();
  const bool stored = store_.Commit();
  // The queue is emptied before the events run. A listener may open a batch of its own, which
  // would otherwise add to the list being walked or clear it.
  const auto events = std::exchange(PendingEvents(), {});
  // When the store fails to commit, the events are dropped, since they would announce values that
  // were not saved.
  if (stored) {
    for (const auto& raise : events) raise();
  }
  return stored;
}

// Flags are kept as integers and just 1 counts as true, so a stored 2 reads as false.
bool DataManager::GetFlag(std::string_view key, bool defaultValue) { return Store().GetInt(key, defaultValue ? 1 : 0) == 1; }
void DataManager::SetFlag(std::string_view key, bool value) { Store().SetInt(key, value ? 1 : 0); }
int DataManager::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void DataManager::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }

// Joins the two without a separator: "Skin_" and "Bunny" give "Skin_Bunny". The asset's name is
// thus part of the save format, and renaming an asset loses touch with its stored value.
std::string DataManager::AssetKey(std::string_view prefix, std::string_view assetName) {
  std::string key(prefix);
  key += assetName;
  return key;
}

// A negative stored level reads as 0; the setter writes the value as given.
int DataManager::CurrentLevel() { return std::max(0, Int(StoredKeys::PlayerLevel, 0)); }
void DataManager::SetCurrentLevel(int value) {
  // The event follows only when the store's SetInt returns true. It carries no value, so listeners
  // ask for the level themselves.
  if (Store().SetInt(StoredKeys::PlayerLevel, value)) Raise([] { OnLevelUpdate().Invoke(); });
}
int DataManager::GiftBoxLevelCount() { return Int(StoredKeys::GiftBoxLevelCount, 0); }
void DataManager::SetGiftBoxLevelCount(int value) { Store().SetInt(StoredKeys::GiftBoxLevelCount, value); }
// A player with nothing stored starts with 30.
float DataManager::Currency() { return Float(StoredKeys::Currency, 30.0f); }
void DataManager::SetCurrency(float value) {
  // The amount is read back right at the write, not at the commit, so a queued event carries the
  // value of its own write.
  if (Store().SetFloat(StoredKeys::Currency, value)) Raise([value = Currency()] { OnCurrencyUpdate().Invoke(value); });
}
float DataManager::MoneyInPiggy() { return Float(StoredKeys::MoneyInPiggy, 0.0f); }
void DataManager::SetMoneyInPiggy(float value) { Store().SetFloat(StoredKeys::MoneyInPiggy, value); }
float DataManager::PiggyBankProgress() { return Float(StoredKeys::PiggyBankProgress, 0.0f); }
void DataManager::SetPiggyBankProgress(float value) { Store().SetFloat(StoredKeys::PiggyBankProgress, value); }
float DataManager::LastCollectedMoney() { return Float(StoredKeys::LastCollectedMoney, 0.0f); }
void DataManager::SetLastCollectedMoney(float value) { Store().SetFloat(StoredKeys::LastCollectedMoney, value); }
int DataManager::GiftBoxIndex() { return Int(StoredKeys::GiftBoxIndex, 0); }
void DataManager::SetGiftBoxIndex(int value) { Store().SetInt(StoredKeys::GiftBoxIndex, value); }
int DataManager::GiftBoxProgress() { return Int(StoredKeys::GiftBoxProgress, 0); }
void DataManager::SetGiftBoxProgress(int value) { Store().SetInt(StoredKeys::GiftBoxProgress, value); }
int DataManager::AchievementHearth() { return Int(StoredKeys::AchievementHearth, 3); }
void DataManager::SetAchievementHearth(int value) {
  if (Store().SetInt(StoredKeys::AchievementHearth, value)) Raise([] { OnAchiementHeartUpdate().Invoke(); });
}
int DataManager::PlayerPlayCount() { return Int(StoredKeys::PlayerPlayCount, 0); }
void DataManager::SetPlayerPlayCount(int value) { Store().SetInt(StoredKeys::PlayerPlayCount, value); }
int DataManager::WorldWideRank() { return Int(StoredKeys::WorldWideRank, 55548); }
void DataManager::SetWorldWideRank(int value) { Store().SetInt(StoredKeys::WorldWideRank, value); }
std::string DataManager::PlayerName() { return Store().GetString(StoredKeys::PlayerName, "YOU"); }
void DataManager::SetPlayerName(const std::string& value) { Store().SetString(StoredKeys::PlayerName, value); }

// The flags from here on default to true, so a new save has its first-time steps still ahead, and
// sound and vibration on. A step is marked as done by storing false.
bool DataManager::GoRoomAfter3Level() { return GetFlag(StoredKeys::GoRoomAfter3Level, true); }
void DataManager::SetGoRoomAfter3Level(bool value) { SetFlag(StoredKeys::GoRoomAfter3Level, value); }
bool DataManager::FirstRoomBoxTutorial() { return GetFlag(StoredKeys::FirstRoomBoxTutorial, true); }
void DataManager::SetFirstRoomBoxTutorial(bool value) { SetFlag(StoredKeys::FirstRoomBoxTutorial, value); }
bool DataManager::FirstRateMe() { return GetFlag(StoredKeys::FirstRateMe, true); }
void DataManager::SetFirstRateMe(bool value) { SetFlag(StoredKeys::FirstRateMe, value); }
bool DataManager::FirstScratchCard() { return GetFlag(StoredKeys::FirstScratchCard, true); }
void DataManager::SetFirstScratchCard(bool value) { SetFlag(StoredKeys::FirstScratchCard, value); }
bool DataManager::FirstPiggyBankFill() { return GetFlag(StoredKeys::FirstPiggyBankFill, true); }
void DataManager::SetFirstPiggyBankFill(bool value) { SetFlag(StoredKeys::FirstPiggyBankFill, value); }
bool DataManager::Vibration() { return GetFlag(StoredKeys::Vibration, true); }
void DataManager::SetVibration(bool value) { SetFlag(StoredKeys::Vibration, value); }
bool DataManager::Sound() { return GetFlag(StoredKeys::Sound, true); }
void DataManager::SetSound(bool value) { SetFlag(StoredKeys::Sound, value); }

// The event is created on first use and shared from then on, so it can be subscribed to during
// static initialisation as well.
engine::Event<float>& DataManager::OnCurrencyUpdate() {
  static engine::Event<float> event;
  return event;
}
engine::Event<>& DataManager::OnAchiementHeartUpdate() {
  static engine::Event<> event;
  return event;
}
engine::Event<>& DataManager::OnLevelUpdate() {
  static engine::Event<> event;
  return event;
}

// ---- points in time -------------------------------------------------------------------------

engine::Seconds DataManager::MinDate() {
  using namespace std::chrono;
  // The first second of year 1, used as the answer when no readable date is stored. It is
  // formatted as "01/01/0001 00:00:00".
  return sys_days{year{1} / January / 1};
}

// floor rounds toward the past for times before 1970 as well, where a plain cast would round
// toward zero.
std::chrono::sys_time<std::chrono::milliseconds> DataManager::Now() {
  return std::chrono::floor<std::chrono::milliseconds>(engine::Clock::Current()->UtcNow());
}

// Writes month first on a 24-hour clock, padded with zeros: 5 March 2024, 7:08:09 becomes
// "03/05/2024 07:08:09". ParseDate reads this same order, so the two must change together, and
// saved dates depend on it.
std::string DataManager::FormatDate(engine::Seconds value) {
  using namespace std::chrono;
  // Rounding down to the day keeps the remaining time of day from being negative, even for dates
  // before 1970.
  const auto day = floor<days>(value);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> time{value - day};
  char text[32];
  std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
  return text;
}

// Returns nothing for text that does not match in full. Padding is optional, so "3/5/2024 7:8:9"
// is read as well.
std::optional<engine::Seconds> DataManager::ParseDate(std::string_view text) {
  using namespace std::chrono;
  // Fields in order: month / day / year, hours : minutes : seconds.
  int fields[6] = {};
  // The zero character marks the last field, after which no separator is expected.
  const char separators[6] = {'/', '/', ' ', ':', ':', '\0'};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 6; ++i) {
    const auto [next, ec] = std::from_chars(p, end, fields[i]);
    // Catches a missing number as well as one too large for an int.
    if (ec != std::errc() || next == p) return std::nullopt;
    p = next;
    if (separators[i] == '\0') break;
    if (p == end || *p != separators[i]) return std::nullopt;
    ++p;
  }
  // Text left over after the seconds makes the whole date invalid.
  if (p != end) return std::nullopt;
  const year_month_day ymd{year{fields[2]}, month{static_cast<unsigned>(fields[0])}, day{static_cast<unsigned>(fields[1])}};
  // ok() refuses days that do not exist, such as 30 February. The lower bounds are needed because
  // from_chars accepts a minus sign, and the years 1 to 9999 are those that fit the four digits
  // FormatDate writes.
  if (!ymd.ok() || fields[2] < 1 || fields[2] > 9999 || fields[3] < 0 || fields[3] > 23 || fields[4] < 0 ||
      fields[4] > 59 || fields[5] < 0 || fields[5] > 59) {
    return std::nullopt;
  }
  return sys_days{ymd} + hours{fields[3]} + minutes{fields[4]} + seconds{fields[5]};
}

engine::Seconds DataManager::GetDate(std::string_view key) {
  // A missing key and an unreadable text both end as MinDate, so callers get a usable time but
  // cannot tell the two cases apart.
  return ParseDate(Store().GetString(key, FormatDate(MinDate()))).value_or(MinDate());
}

// Seconds are the finest unit kept, so the milliseconds that Now returns must be rounded off
// before a time is stored here.
void DataManager::SetDate(std::string_view key, engine::Seconds value) { Store().SetString(key, FormatDate(value)); }
