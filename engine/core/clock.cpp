/*
 * Keeps one process-wide wall clock behind a mutex, made as a system clock on first use and again
 * when null is installed.
 */
#include "engine/core/clock.h"

#include <ctime>
#include <mutex>

namespace engine {

namespace {
std::mutex clockMutex;
std::shared_ptr<Clock>& Installed() {
  static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
  return clock;
}
}  // namespace

std::shared_ptr<Clock> Clock::Current() {
  // The caller gets its own shared pointer, so a clock replaced by Install stays alive while still
  // in use.
  std::lock_guard lock(clockMutex);
  return Installed();
}

void Clock::Install(std::shared_ptr<Clock> clock) {
  std::lock_guard lock(clockMutex);
  Installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

std::chrono::system_clock::time_point SystemClock::UtcNow() const { return std::chrono::system_clock::now(); }

std::chrono::seconds SystemClock::LocalOffset() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace engine
