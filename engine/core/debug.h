#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace engine {

// The kinds of console entry; Error, Assert and Exception rank alike for the echo filter.
enum class LogType { Log, Warning, Error, Assert, Exception };

// The type's name as shown in the echo ("Log", "Warning", ...).
const char* ToString(LogType type);

// The engine console. Every entry is raised as the application log event (message, stack
// trace, type) on the calling thread, and echoed to standard error unless echo is off.
class Debug {
 public:
  // One entry each; errors and assertions carry the caller's stack trace, warnings and plain
  // logs none. Safe from any thread; a throwing log handler is logged, never thrown here.
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogAssertion(std::string_view message);
  // An Exception entry "exception: <what>" with the thrower's trace for a TracedError, else
  // the caller's; an exception not derived from std::exception reads "unknown exception".
  static void LogException(const std::exception& error);
  static void LogException(std::exception_ptr error);
  // An entry of any type with the given trace (echoed to standard error for exceptions only).
  static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

  // Lowest type echoed to standard error; entries below it are still raised as events.
  static void SetEchoLevel(LogType lowest);
  // Turns the echo to standard error on or off (on by default); events are raised either way.
  static void SetEcho(bool on);

  // Raised for every entry with (message, stack trace, type), on the logging thread.
  using LogEvent = Event<const std::string&, const std::string&, LogType>;
  static LogEvent& logMessageReceived();
};

}  // namespace engine
