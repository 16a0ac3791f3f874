#pragma once

#include "framework/core/core_service_contract.h"
#include "framework/firebase/i_firebase_remote_config.h"

namespace Tessarin::Firebase {

// The fetched remote parameters and the news of each fetch, for the game and the SDK. The
// events are raised on the main thread.
class IFirebaseRemoteConfigService : public virtual ICoreService {
 public:
  // Raised, in the order declared: once the platform side has started, after each read of the
  // parameters (with them), and when a fetch or read fails.
  virtual engine::Event<>& FirebaseRemoteConfigInitializedSuccessful() = 0;
  virtual engine::Event<const RemoteParameters&>& RemoteConfigLoadingSucceeded() = 0;
  virtual engine::Event<>& RemoteConfigLoadingFailed() = 0;
  // Whether the platform side has started, and whether the last read held any parameter.
  virtual bool IsRemoteConfigInitialized() const = 0;
  virtual bool IsRemoteConfigLoaded() const = 0;
  // A copy of the parameters of the last read; empty before one.
  virtual RemoteParameters RemoteConfig() const = 0;
  // One parameter of RemoteConfig(), without copying the map.
  virtual std::optional<std::string> RemoteParameter(const std::string& key) const = 0;
  // Asks for fresh parameters; the outcome comes as the events. Before the start an
  // InvalidOperationException.
  virtual void FetchRemoteConfig() = 0;
};

}  // namespace Tessarin::Firebase
