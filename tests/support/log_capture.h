#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/debug.h"

namespace testing_support {

// Records every entry of the engine console while it lives.
class LogCapture {
 public:
  struct Entry {
    std::string message;
    std::string stackTrace;
    engine::LogType type;
  };

  LogCapture();
  std::vector<Entry> entries() const;
  // Entries of the given type whose message contains `fragment`.
  int Count(engine::LogType type, const std::string& fragment = {}) const;
  bool Contains(const std::string& fragment) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  engine::Subscription subscription_;
};

}  // namespace testing_support
