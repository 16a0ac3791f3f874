/*
 * Fetches the logger configurator's node from the loaded configuration at start, reports through
 * the callback whether one was found, and drops its reference at shutdown.
 */
#include "framework/logging/logger_configurator_service.h"

#include "framework/core/config_tools.h"

namespace Tessarin::FilteredLoggerConfigurator {

void LoggerConfiguratorService::InitializeService(InitializeCallback done) {
  node_ = Config::ConfigTools::LoadConfig()->GetConfigNode<LoggerConfiguratorConfigNode>();
  done(node_ != nullptr);
}

void LoggerConfiguratorService::DeinitializeService(DeinitializeCallback done) {
  node_.reset();
  done();
}

}  // namespace Tessarin::FilteredLoggerConfigurator
