#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/event.h"

namespace Tessarin::Firebase {

using RemoteParameters = std::map<std::string, std::string>;

// The platform side of remote configuration; FirebaseRemoteConfigWrapper finds it.
class IFirebaseRemoteConfig {
 public:
  virtual ~IFirebaseRemoteConfig() = default;
  // Raised, in the order declared: once the platform side has started (IsRemoteConfigInitialized
  // holds from then on), after each read of the parameters (with them), when a fetch or read fails.
  virtual engine::Event<>& FirebaseRemoteConfigInitializedSuccessful() = 0;
  virtual engine::Event<const RemoteParameters&>& RemoteConfigLoadingSucceeded() = 0;
  virtual engine::Event<>& RemoteConfigLoadingFailed() = 0;
  virtual bool IsRemoteConfigInitialized() const = 0;
  // The current parameters hold at least one entry.
  virtual bool IsRemoteConfigLoaded() const = 0;
  virtual bool IsInitialized() const = 0;
  // The parameters of the last read, replaced as a whole by every read.
  virtual RemoteParameters RemoteConfig() const = 0;
  // The value of one parameter of the last read, without copying the others; nothing when the
  // read did not hold it.
  virtual std::optional<std::string> RemoteParameter(const std::string& key) const = 0;
  virtual void FetchRemoteConfig() = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
};

}  // namespace Tessarin::Firebase
