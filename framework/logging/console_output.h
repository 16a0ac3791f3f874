#pragma once

#include "framework/logging/logger_output.h"

namespace Tessarin::FilteredLogger {

// Standard output, one line per message.
class ConsoleOutput : public ILoggerOutput {
 public:
  using ILoggerOutput::Log;
  void Log(const std::string& message, unsigned priority, Severity severity) override;
};

}  // namespace Tessarin::FilteredLogger
