#pragma once

#include <string>

#include "framework/logging/severity.h"

namespace engine {
class Object;
}

namespace Tessarin::FilteredLogger {

// Where shown lines go. Lines may come from any thread at once.
class ILoggerOutput {
 public:
  virtual ~ILoggerOutput() = default;
  // Shows one line that passed the filters; may be called from several threads at once.
  virtual void Log(const std::string& message, unsigned priority, Severity severity) = 0;
  // With the scene object the line is about; outputs without a use for it log the line as is.
  virtual void Log(const std::string& message, unsigned priority, Severity severity, const engine::Object* context) {
    (void)context;
    Log(message, priority, severity);
  }
};

}  // namespace Tessarin::FilteredLogger
