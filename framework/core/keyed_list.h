#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tessarin {

// Entries by unique text key, kept in insertion order. Small levels are searched in place;
// larger ones keep a hash index.
template <class V>
class KeyedList {
 public:
  struct Entry {
    std::string key;
    V value;
  };

  // The value under `key`, or null; the pointer is valid until the list changes.
  V* Find(std::string_view key) {
    const std::size_t at = IndexOf(key);
    return at == kNone ? nullptr : &entries_[at].value;
  }
  const V* Find(std::string_view key) const { return const_cast<KeyedList*>(this)->Find(key); }
  bool Contains(std::string_view key) const { return IndexOf(key) != kNone; }

  // Appends; the key must not be present.
  V& Add(std::string key, V value) {
    entries_.push_back({std::move(key), std::move(value)});
    return entries_.back().value;
  }

  // False when the key is not present.
  bool Remove(std::string_view key) {
    const std::size_t at = IndexOf(key);
    if (at == kNone) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    index_.clear();
    return true;
  }

  void Clear() {
    entries_.clear();
    index_.clear();
  }

  // The entries in insertion order.
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  static constexpr std::size_t kIndexFrom = 12;

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  // The index is brought up to date by lookups only, so building a list is appends alone.
  std::size_t IndexOf(std::string_view key) const {
    if (entries_.size() <= kIndexFrom) {
      for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].key == key) return i;
      }
      return kNone;
    }
    for (std::size_t i = index_.size(); i < entries_.size(); ++i) index_.emplace(entries_[i].key, i);
    auto found = index_.find(key);
    return found == index_.end() ? kNone : found->second;
  }

  std::vector<Entry> entries_;
  mutable std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};

}  // namespace Tessarin
