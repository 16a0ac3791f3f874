#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "framework/logging/category_config.h"

namespace Tessarin::FilteredLogger {

// One output and its filters.
class ILoggerOutputConfig {
 public:
  virtual ~ILoggerOutputConfig() = default;
  // The category filters (any order: the logger puts the deepest first) and the severities the
  // output shows.
  virtual std::vector<CategoryConfig> Categories() const = 0;
  virtual Severity TypeFilter() const = 0;
  // Full type name of the output class, created through the type registry.
  virtual std::string OutputProviderType() const = 0;
  // Whether the logger drops its built-in output while this configuration is in use.
  virtual bool DisableBuiltInOutput() const = 0;
};

// Finds an output configuration for the logger when it is built, and tells it of changes.
class ILoggerOutputConfigLoader {
 public:
  using ConfigChangedEvent =
      engine::Event<const std::shared_ptr<ILoggerOutputConfig>&, const std::shared_ptr<ILoggerOutputConfig>&>;

  virtual ~ILoggerOutputConfigLoader() = default;
  // The configuration, or null when there is none.
  virtual std::shared_ptr<ILoggerOutputConfig> Load() = 0;
  virtual bool AutogenerateCategories() const = 0;
  // Raised with the new and the old configuration.
  virtual ConfigChangedEvent& LoggerOutputConfigChangedFrom() = 0;
};

}  // namespace Tessarin::FilteredLogger
