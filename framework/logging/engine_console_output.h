#pragma once

#include "framework/logging/logger_output.h"

namespace Tessarin::FilteredLogger {

// The engine console: errors as errors, warnings as warnings, information as plain lines.
class EngineConsoleOutput : public ILoggerOutput {
 public:
  using ILoggerOutput::Log;
  void Log(const std::string& message, unsigned priority, Severity severity) override;
  // Writes `message` to the console as a line of `severity` (other severities are dropped).
  static void Write(Severity severity, const std::string& message);
};

}  // namespace Tessarin::FilteredLogger
