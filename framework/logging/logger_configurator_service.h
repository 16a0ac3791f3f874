#pragma once

#include <memory>

#include "framework/core/async_core_service.h"
#include "framework/logging/i_logger_configurator_service.h"
#include "framework/logging/logger_configurator_config_node.h"

namespace Tessarin::FilteredLoggerConfigurator {

// The logger configurator's service: its start takes the logger node of the live
// configuration (the same object the logger's loader follows patches through) and reports
// success at once.
class LoggerConfiguratorService : public AsyncCoreService, public virtual ILoggerConfiguratorService {
 public:
  std::shared_ptr<FilteredLogger::ILoggerOutputConfig> OutputConfig() const override { return node_; }

 protected:
  void InitializeService(InitializeCallback done) override;
  void DeinitializeService(DeinitializeCallback done) override;

 private:
  std::shared_ptr<LoggerConfiguratorConfigNode> node_;
};

}  // namespace Tessarin::FilteredLoggerConfigurator
