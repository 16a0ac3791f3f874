#pragma once

#include <functional>

namespace Tessarin::Initialization {

// Runs before the core's services start and may hold the start back until remote
// configuration has arrived. A handler calls each callback it is given exactly once, whatever
// the outcome, on any thread.
class IRemoteConfigHandler {
 public:
  virtual ~IRemoteConfigHandler() = default;
  // Whether the core may wait for configDownloaded before it starts its services.
  virtual bool IsAwaitable() const = 0;
  // configDownloaded may be empty: the core does not wait.
  virtual void Initialize(std::function<void()> configDownloaded) = 0;
  virtual void Deinitialize(std::function<void()> done) = 0;
};

}  // namespace Tessarin::Initialization
