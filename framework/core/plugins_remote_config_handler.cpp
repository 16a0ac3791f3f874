/*
 * Completes both steps at once by calling back on the caller's thread; an empty callback is
 * skipped.
 */
#include "framework/core/plugins_remote_config_handler.h"

namespace Tessarin::Initialization {

void PluginsRemoteConfigHandler::Initialize(std::function<void()> configDownloaded) {
  if (configDownloaded) configDownloaded();
}

void PluginsRemoteConfigHandler::Deinitialize(std::function<void()> done) {
  if (done) done();
}

}  // namespace Tessarin::Initialization
