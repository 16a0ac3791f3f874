/*
 * Turns log calls into a text, a stack trace and a type, and sends them all through Write, which
 * echoes to standard error and then raises the log event. The echo filter compares severity ranks
 * and affects only the echo, so listeners receive the filtered entries as well.
 */
#include "engine/core/debug.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "engine/core/exception_boundary.h"
#include "engine/core/stack_trace.h"

namespace engine {

namespace {

std::atomic<bool> echo{true};
std::atomic<int> echoLevel{static_cast<int>(LogType::Log)};
std::mutex echoMutex;

// Severity order for the echo filter: Log < Warning < Error = Assert = Exception.
int Rank(LogType type) {
  switch (type) {
    case LogType::Log: return 0;
    case LogType::Warning: return 1;
    default: return 2;
  }
}

std::string DescribeException(std::exception_ptr error, std::string& trace) {
  try {
    std::rethrow_exception(error);
  } catch (const TracedError& e) {
    // The trace recorded when the error was constructed goes out through the parameter; the other
    // branches leave it empty, and LogException then captures one.
    trace = e.stackTrace();
    return std::string("exception: ") + e.what();
  } catch (const std::exception& e) {
    return std::string("exception: ") + e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

const char* ToString(LogType type) {
  switch (type) {
    case LogType::Log: return "Log";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

Debug::LogEvent& Debug::logMessageReceived() {
  static LogEvent event;
  return event;
}

void Debug::SetEcho(bool on) { echo = on; }
// The level is stored as a rank, not as the enum value: Assert is 3 in the enum but ranks 2, so
// choosing it still echoes errors.
void Debug::SetEchoLevel(LogType lowest) { echoLevel = Rank(lowest); }

void Debug::Write(LogType type, std::string_view message, std::string_view stackTrace) {
  // The views need not end in a null character, which both %s and c_str users rely on, so they are
  // copied.
  const std::string text(message);
  const std::string trace(stackTrace);
  if (echo && Rank(type) >= echoLevel) {
    std::lock_guard lock(echoMutex);
    std::fprintf(stderr, "[%s] %s\n", ToString(type), text.c_str());
    if (!trace.empty() && type == LogType::Exception) std::fprintf(stderr, "%s", trace.c_str());
  }
  // The echo lock is released by now, so a listener that logs again does not block on it.
  logMessageReceived().Invoke(text, trace, type);
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message, CaptureStackTrace(2)); }
void Debug::LogAssertion(std::string_view message) { Write(LogType::Assert, message, CaptureStackTrace(2)); }

void Debug::LogException(const std::exception& error) {
  const auto* traced = dynamic_cast<const TracedError*>(&error);
  Write(LogType::Exception, std::string("exception: ") + error.what(),
        traced ? traced->stackTrace() : CaptureStackTrace(2));
}

void Debug::LogException(std::exception_ptr error) {
  std::string trace;
  const std::string message = DescribeException(error, trace);
  if (trace.empty()) trace = CaptureStackTrace(2);
  Write(LogType::Exception, message, trace);
}

TracedError::TracedError(const std::string& message)
    : std::runtime_error(message), stackTrace_(CaptureStackTrace(2)) {}

// Being noexcept, this would end the program if an exception left it, so failures of logging or of
// a listener are swallowed.
void LogEscapedException(std::exception_ptr error) noexcept {
  try {
    Debug::LogException(error);
  } catch (...) {
    // Logging itself failed (out of memory); nothing sensible is left to do.
  }
}

}  // namespace engine

