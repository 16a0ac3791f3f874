#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Tessarin::Utility {

// Named stopwatches, safe to use from any thread. Ticks are 100-nanosecond units.
class Performance {
 public:
  static constexpr std::string_view Preamble = "Performance:";

  // Starts (or restarts) the stopwatch `key`.
  static void StartExecution(std::string_view key);
  // Stops the stopwatch and logs the information line with its time; a key that is not
  // running logs that it is not being measured. Before the logger exists the line goes to
  // the engine console.
  static void EndExecution(std::string_view key);
  static std::optional<double> TryGetExecutionTimeSeconds(std::string_view key);
  static std::optional<std::int64_t> TryGetExecutionTimeTicks(std::string_view key);
};

}  // namespace Tessarin::Utility
