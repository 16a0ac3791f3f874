/*
 * Collects console messages through a subscription and answers queries on them. A mutex guards the
 * list, so messages may arrive on one thread while a test reads on another.
 */
#include "tests/support/log_capture.h"

namespace testing_support {

LogCapture::LogCapture() {
  // The handler captures this; subscription_ is declared last, so it is destroyed before the list
  // and mutex the handler uses.
  subscription_ = engine::Debug::logMessageReceived().Subscribe(
      [this](const std::string& message, const std::string& trace, engine::LogType type) {
        std::lock_guard lock(mutex_);
        entries_.push_back({message, trace, type});
      });
}

std::vector<LogCapture::Entry> LogCapture::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

int LogCapture::Count(engine::LogType type, const std::string& fragment) const {
  std::lock_guard lock(mutex_);
  int count = 0;
  for (const auto& e : entries_) {
    // An empty fragment is found in every message, so the default argument counts by type alone.
    if (e.type == type && e.message.find(fragment) != std::string::npos) ++count;
  }
  return count;
}

bool LogCapture::Contains(const std::string& fragment) const {
  std::lock_guard lock(mutex_);
  for (const auto& e : entries_) {
    if (e.message.find(fragment) != std::string::npos) return true;
  }
  return false;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace testing_support
