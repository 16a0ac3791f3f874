/*
 * Fetches the logger's node from the live configuration and turns the node's update event into a
 * configuration change for the logger. Load must run first, as it sets the node that
 * AutogenerateCategories reads.
 */
#include "framework/logging/logger_configurator_loader.h"

#include "framework/core/config_tools.h"
#include "framework/logging/engine_console_output.h"

namespace Tessarin::FilteredLoggerConfigurator {

std::shared_ptr<FilteredLogger::ILoggerOutputConfig> LoggerConfiguratorLoader::Load() {
  std::shared_ptr<Config::Config> config;
  try {
    config = Config::ConfigTools::LoadConfig();
  } catch (const std::exception& error) {
    // Goes straight to the console because Logger calls Load from its constructor, before that
    // logger can take lines from Log.
    FilteredLogger::EngineConsoleOutput::Write(
        Severity::Error, std::string("The logger configuration cannot be loaded: ") + error.what());
    return nullptr;
  }
  if (!config) return nullptr;
  node_ = config->GetConfigNode<LoggerConfiguratorConfigNode>();
  if (!node_) return nullptr;
  nodeUpdated_ = node_->UpdatedExternally.Subscribe([this] {
    const std::shared_ptr<FilteredLogger::ILoggerOutputConfig> node = node_;
    // The node is passed as both new and old, which makes ReplaceConfig rebuild its output in
    // place.
    changed_.Invoke(node, node);
  });
  return node_;
}

bool LoggerConfiguratorLoader::AutogenerateCategories() const {
  return node_ ? node_->releaseBuildFilterSettings.autogenerateCategories : true;
}

}  // namespace Tessarin::FilteredLoggerConfigurator
