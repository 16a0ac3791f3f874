#include "platform/net/registered_entries.h"

#include <utility>

namespace platform {

RegisteredEntries::Handle::~Handle() {
  if (list_) list_->Remove(id_);
}

RegisteredEntries::Handle::Handle(Handle&& other) noexcept
    : list_(std::exchange(other.list_, nullptr)), id_(std::exchange(other.id_, 0)) {}

RegisteredEntries::Handle& RegisteredEntries::Handle::operator=(Handle&& other) noexcept {
  if (this != &other) {
    if (list_) list_->Remove(id_);
    list_ = std::exchange(other.list_, nullptr);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

RegisteredEntries::Handle RegisteredEntries::Add(std::string entry) {
  std::lock_guard lock(mutex_);
  const std::uint64_t id = nextId_++;
  entries_.emplace(id, std::move(entry));
  return Handle(this, id);
}

std::vector<std::string> RegisteredEntries::Entries() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> entries;
  for (const auto& [id, entry] : entries_) entries.push_back(entry);
  return entries;
}

void RegisteredEntries::Remove(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  entries_.erase(id);
}

}  // namespace platform
