#pragma once

#include "framework/core/remote_config_handler.h"

namespace Tessarin::Initialization {

// The default handler. Its remote values would come from a plugins service, which this system
// does not have, so it is not awaitable and only calls back.
class PluginsRemoteConfigHandler : public IRemoteConfigHandler {
 public:
  bool IsAwaitable() const override { return false; }
  void Initialize(std::function<void()> configDownloaded) override;
  void Deinitialize(std::function<void()> done) override;
};

}  // namespace Tessarin::Initialization
