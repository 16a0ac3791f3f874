#pragma once

#include <memory>

#include "framework/logging/logger_configurator_config_node.h"
#include "framework/logging/logger_output_config.h"

namespace Tessarin::FilteredLoggerConfigurator {

// Gives the logger the configuration node of the live configuration, and tells it when a patch
// changes the node.
class LoggerConfiguratorLoader : public FilteredLogger::ILoggerOutputConfigLoader {
 public:
  std::shared_ptr<FilteredLogger::ILoggerOutputConfig> Load() override;
  bool AutogenerateCategories() const override;
  ConfigChangedEvent& LoggerOutputConfigChangedFrom() override { return changed_; }

 private:
  std::shared_ptr<LoggerConfiguratorConfigNode> node_;
  engine::Subscription nodeUpdated_;
  ConfigChangedEvent changed_;
};

}  // namespace Tessarin::FilteredLoggerConfigurator
