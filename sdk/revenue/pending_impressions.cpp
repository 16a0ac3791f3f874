/*
 * Keeps a queue in memory and its copy in the key-value store in step. Loading rebuilds the queue
 * from the numbered keys, puts a legacy list in front, then trims to the limit. Appending and
 * removing follow one pattern: open a batch, change keys and deques together, write the numbers,
 * commit. The entries and their sizes sit in two parallel deques, so every push or pop must touch
 * both and the byte total.
 */
#include "sdk/revenue/pending_impressions.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "platform/storage/key_value_store.h"

namespace Vexta {

namespace {

std::string StoredText(const nlohmann::json& impression) {
  // Text from the network that is not UTF-8 is stored (and sent) with replacement characters.
  return impression.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// The limit is raised to at least 1, because with 0 an append to an empty list would try to drop
// an entry that isn't there.
PendingImpressions::PendingImpressions(platform::KeyValueStore& store, std::size_t maxEntries)
    : store_(store), maxEntries_(std::max<std::size_t>(maxEntries, 1)) {}

void PendingImpressions::Load() {
  entries_.clear();
  sizes_.clear();
  storedBytes_ = 0;
  const int first = store_.GetInt(FirstKey, 0);
  // A next number below the first is lifted to it, so the loop then reads nothing.
  next_ = std::max(first, store_.GetInt(NextKey, 0));
  for (int number = first; number < next_; ++number) {
    const std::string key = EntryKey(number);
    // Numbers may have gaps; a missing key is skipped.
    if (!store_.HasKey(key)) continue;
    const std::string text = store_.GetString(key);
    // With exceptions off, malformed text yields a discarded value, which is not an object, so the
    // one check below covers both cases.
    nlohmann::json impression = nlohmann::json::parse(text, nullptr, false);
    if (!impression.is_object()) {
      engine::Debug::LogError(std::string(LegacyListError) + "entry " + std::to_string(number) + " is not a JSON object");
      store_.DeleteKey(key);
      continue;
    }
    entries_.push_back({number, std::move(impression)});
    sizes_.push_back(text.size());
    storedBytes_ += text.size();
  }
  LoadLegacyList();
  if (entries_.size() <= maxEntries_) return;
  platform::KeyValueStore::Batch batch(store_);
  while (entries_.size() > maxEntries_) DropOldest();
  StoreNumbers();
  batch.Commit();
}

void PendingImpressions::LoadLegacyList() {
  if (!store_.HasKey(LegacyListKey)) return;
  std::deque<nlohmann::json> earlier;
  try {
    const nlohmann::json list = nlohmann::json::parse(store_.GetString(LegacyListKey));
    if (list.is_array()) {
      for (const nlohmann::json& impression : list) {
        if (impression.is_object()) {
          earlier.push_back(impression);
        } else {
          engine::Debug::LogWarning(NotAnObjectWarning);
        }
      }
    }
  } catch (const nlohmann::json::exception& error) {
    engine::Debug::LogError(std::string(LegacyListError) + error.what());
  }
  // The earlier version's entries are older than any of ours: they go first, numbered down.
  platform::KeyValueStore::Batch batch(store_);
  // Counting down keeps stored entries' numbers unchanged and may go below zero: with nothing
  // stored, three legacy entries get -1, -2 and -3, and the first number becomes -3. Walking the
  // list backwards while pushing to the front preserves its order.
  int number = entries_.empty() ? next_ : entries_.front().number;
  for (auto impression = earlier.rbegin(); impression != earlier.rend(); ++impression) {
    const std::string text = StoredText(*impression);
    store_.SetString(EntryKey(--number), text);
    entries_.push_front({number, std::move(*impression)});
    sizes_.push_front(text.size());
    storedBytes_ += text.size();
  }
  // The legacy key goes in the same batch that writes its entries, and also when the list could
  // not be parsed.
  store_.DeleteKey(LegacyListKey);
  StoreNumbers();
  batch.Commit();
}

void PendingImpressions::Append(nlohmann::json impression) {
  // The text is taken before the impression is moved into the queue.
  const std::string text = StoredText(impression);
  platform::KeyValueStore::Batch batch(store_);
  if (entries_.size() >= maxEntries_) DropOldest();
  const int number = next_++;
  store_.SetString(EntryKey(number), text);
  entries_.push_back({number, std::move(impression)});
  sizes_.push_back(text.size());
  storedBytes_ += text.size();
  StoreNumbers();
  batch.Commit();
}

void PendingImpressions::RemoveFirst(int number) {
  // An append to a full list can drop the entry being uploaded: if 7 was dropped and 8 is now in
  // front, removing 7 must leave 8 alone.
  if (entries_.empty() || entries_.front().number != number) return;
  platform::KeyValueStore::Batch batch(store_);
  PopOldest();
  StoreNumbers();
  batch.Commit();
}

void PendingImpressions::DropOldest() {
  engine::Debug::LogWarning(FullWarning);
  PopOldest();
}

void PendingImpressions::PopOldest() {
  store_.DeleteKey(EntryKey(entries_.front().number));
  storedBytes_ -= sizes_.front();
  entries_.pop_front();
  sizes_.pop_front();
}

void PendingImpressions::StoreNumbers() {
  if (entries_.empty()) {
    store_.DeleteKey(FirstKey);
    store_.DeleteKey(NextKey);
    // Numbering restarts at 0, matching the defaults that loading uses when both keys are absent.
    next_ = 0;
    return;
  }
  store_.SetInt(FirstKey, entries_.front().number);
  store_.SetInt(NextKey, next_);
}

}  // namespace Vexta
