/*
 * Measures named spans by storing a start time per key and subtracting it from a later reading of
 * the steady clock, which changes to the system time do not affect. Reading a time leaves the
 * stopwatch running; EndExecution removes it and logs the result. The map is shared by all threads
 * under one mutex.
 */
#include "framework/utility/performance.h"

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

#include "framework/logging/log.h"

namespace Tessarin::Utility {

namespace {

using Clock = std::chrono::steady_clock;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

struct Stopwatches {
  std::mutex mutex;
  std::unordered_map<std::string, Clock::time_point> running;
};

Stopwatches& stopwatches() {
  static Stopwatches s;
  return s;
}

std::optional<Clock::duration> Elapsed(std::string_view key, bool stop) {
  auto& s = stopwatches();
  // Read before taking the lock, so waiting for another thread is not counted.
  const auto now = Clock::now();
  std::lock_guard lock(s.mutex);
  auto found = s.running.find(std::string(key));
  if (found == s.running.end()) return std::nullopt;
  const auto elapsed = now - found->second;
  if (stop) s.running.erase(found);
  return elapsed;
}

}  // namespace

void Performance::StartExecution(std::string_view key) {
  auto& s = stopwatches();
  const auto now = Clock::now();
  std::lock_guard lock(s.mutex);
  // Overwrites a running entry, which is what restarts the stopwatch.
  s.running[std::string(key)] = now;
}

void Performance::EndExecution(std::string_view key) {
  // Removes the key, so a second call for it takes the not-measured branch.
  const auto elapsed = Elapsed(key, true);
  std::string quoted;
  quoted.append(1, '"').append(key).append(1, '"');
  if (!elapsed) {
    Log::WriteEarly(Severity::Info, std::string(Preamble) + " The key " + quoted + " not being currently measured. ignoring");
    return;
  }
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(*elapsed).count();
  // Both casts cut off fractions: 1.5 ms is logged as 1 ms and 15000 ticks.
  const auto ticks = std::chrono::duration_cast<Ticks>(*elapsed).count();
  Log::WriteEarly(Severity::Info, std::string(Preamble) + " Execution of " + quoted + " took " +
                                      std::to_string(milliseconds) + " ms (" + std::to_string(ticks) + " ticks)");
}

std::optional<double> Performance::TryGetExecutionTimeSeconds(std::string_view key) {
  const auto elapsed = Elapsed(key, false);
  if (!elapsed) return std::nullopt;
  return std::chrono::duration<double>(*elapsed).count();
}

std::optional<std::int64_t> Performance::TryGetExecutionTimeTicks(std::string_view key) {
  const auto elapsed = Elapsed(key, false);
  if (!elapsed) return std::nullopt;
  return std::chrono::duration_cast<Ticks>(*elapsed).count();
}

}  // namespace Tessarin::Utility
