#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// An exception that remembers the stack where it was thrown, so the log shows the origin
// rather than the place it was caught.
class TracedError : public std::runtime_error {
 public:
  // Captures the stack of the constructing call (the throw site) with the message.
  explicit TracedError(const std::string& message);
  const std::string& stackTrace() const { return stackTrace_; }

 private:
  std::string stackTrace_;
};

// Logs an escaped exception as an Exception entry of the console, with its stack trace.
void LogEscapedException(std::exception_ptr error) noexcept;

// Every call the engine makes into user code goes through here: an escaping exception is
// logged and the caller goes on.
template <class F>
void CallGuarded(F&& f) noexcept {
  try {
    std::forward<F>(f)();
  } catch (...) {
    LogEscapedException(std::current_exception());
  }
}

}  // namespace engine
