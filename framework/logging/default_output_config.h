#pragma once

#include "framework/logging/logger_output_config.h"

namespace Tessarin::FilteredLogger {

// The logger's built-in output: every line, no categories, to the engine console.
class DefaultOutputConfig : public ILoggerOutputConfig {
 public:
  static constexpr const char* kOutputType = "Tessarin.FilteredLogger.EngineConsoleOutput";

  std::vector<CategoryConfig> Categories() const override { return {}; }
  Severity TypeFilter() const override { return Severity::All; }
  std::string OutputProviderType() const override { return kOutputType; }
  bool DisableBuiltInOutput() const override { return false; }
};

}  // namespace Tessarin::FilteredLogger
