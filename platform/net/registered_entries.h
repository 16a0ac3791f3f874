#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// A process-wide list of texts, each kept while the Handle that added it lives (the trusted
// certificates, the loopback routes of host names). Safe from any thread; a list outlives
// every handle (the lists are function-local statics).
class RegisteredEntries {
 public:
  // Removes its entry when it goes.
  class Handle {
   public:
    Handle() = default;
    ~Handle();
    Handle(Handle&& other) noexcept;
    Handle& operator=(Handle&& other) noexcept;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

   private:
    friend class RegisteredEntries;
    Handle(RegisteredEntries* list, std::uint64_t id) : list_(list), id_(id) {}
    RegisteredEntries* list_ = nullptr;  // null: holds nothing
    std::uint64_t id_ = 0;
  };

  // Adds `entry` (a text already present is added again); it stays until the handle goes.
  Handle Add(std::string entry);
  // The entries in the order they were added.
  std::vector<std::string> Entries() const;

 private:
  void Remove(std::uint64_t id);

  mutable std::mutex mutex_;
  std::uint64_t nextId_ = 1;                      // guarded by mutex_
  std::map<std::uint64_t, std::string> entries_;  // guarded by mutex_; by id, so in order added
};

}  // namespace platform
