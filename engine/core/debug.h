#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace engine {

enum class LogType { Log, Warning, Error, Assert, Exception };

const char* ToString(LogType type);

// The engine console. Every entry is raised as the application log event (message, stack
// trace, type) on the calling thread, and echoed to standard error unless echo is off.
class Debug {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogAssertion(std::string_view message);
  static void LogException(const std::exception& error);
  static void LogException(std::exception_ptr error);
  static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

  // Lowest type echoed to standard error; entries below it are still raised as events.
  static void SetEchoLevel(LogType lowest);
  static void SetEcho(bool on);

  using LogEvent = Event<const std::string&, const std::string&, LogType>;
  static LogEvent& logMessageReceived();
};

}  // namespace engine
