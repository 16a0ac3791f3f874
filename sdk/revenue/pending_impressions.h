#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {
class KeyValueStore;
}

namespace Vexta {

// The impressions waiting for upload, oldest first, kept in the key-value store so that a
// kill loses none. Each entry is stored under a key of its own ("MP_IMP_LIST." + its number,
// the numbers of the first and the next entry in "MP_IMP_LIST.first" and "MP_IMP_LIST.next"),
// so adding or removing one writes that entry alone, in one transaction with the numbers.
// At most `maxEntries` wait (MaxEntries unless told): a full list drops its oldest with a
// warning. Nothing is stored
// while none wait. The one JSON array an earlier version kept as "MP_IMP_LIST" is read once and
// moved over. Main thread.
class PendingImpressions {
 public:
  static constexpr const char* LegacyListKey = "MP_IMP_LIST";
  static constexpr const char* EntryKeyPrefix = "MP_IMP_LIST.";
  static constexpr const char* FirstKey = "MP_IMP_LIST.first";
  static constexpr const char* NextKey = "MP_IMP_LIST.next";
  // Weeks of play without a network.
  static constexpr std::size_t MaxEntries = 10000;

  static constexpr const char* LegacyListError = "AdImpressionTracker :: DeserializeImpressions :: Can't Deserialize impression list :: ";
  static constexpr const char* NotAnObjectWarning = "AdImpressionTracker :: DeserializeImpressions :: an impression that is not a JSON object is dropped";
  static constexpr const char* FullWarning = "AdImpressionTracker :: the impression list is full; the oldest impression is dropped";

  struct Entry {
    int number;
    nlohmann::json impression;  // a JSON object
  };

  // An empty list stored in `store`, holding at most `maxEntries` (the oldest dropped first); Load
  // reads what is there.
  explicit PendingImpressions(platform::KeyValueStore& store, std::size_t maxEntries = MaxEntries);

  // Reads what is stored (the entries, then an earlier version's list, which moves in front).
  // An entry or a list that cannot be read is dropped with a logged error.
  void Load();
  // Stores `impression` (a JSON object) as the newest entry before returning.
  void Append(nlohmann::json impression);
  // Removes the entry `number` when it is still the oldest; nothing otherwise (it was dropped).
  void RemoveFirst(int number);

  // Whether entries wait, how many, and the oldest.
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  Entry& front() { return entries_.front(); }
  const Entry& front() const { return entries_.front(); }
  // The bytes of the entries' stored texts.
  std::size_t storedBytes() const { return storedBytes_; }

 private:
  static std::string EntryKey(int number) { return EntryKeyPrefix + std::to_string(number); }
  void LoadLegacyList();
  // Both leave the numbers to the caller, inside its batch.
  void DropOldest();
  void PopOldest();
  // The numbers as they stand, or their keys removed when none wait.
  void StoreNumbers();

  platform::KeyValueStore& store_;
  std::size_t maxEntries_;
  std::deque<Entry> entries_;
  std::deque<std::size_t> sizes_;  // the stored text's size of each entry
  std::size_t storedBytes_ = 0;
  int next_ = 0;  // the number of the next entry
};

}  // namespace Vexta
