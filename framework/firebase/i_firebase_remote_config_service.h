#pragma once

#include "framework/core/core_service_contract.h"
#include "framework/firebase/i_firebase_remote_config.h"

namespace Tessarin::Firebase {

// The fetched remote parameters and the news of each fetch, for the game and the SDK. The
// events are raised on the main thread.
class IFirebaseRemoteConfigService : public virtual ICoreService {
 public:
  virtual engine::Event<>& FirebaseRemoteConfigInitializedSuccessful() = 0;
  virtual engine::Event<const RemoteParameters&>& RemoteConfigLoadingSucceeded() = 0;
  virtual engine::Event<>& RemoteConfigLoadingFailed() = 0;
  virtual bool IsRemoteConfigInitialized() const = 0;
  virtual bool IsRemoteConfigLoaded() const = 0;
  virtual RemoteParameters RemoteConfig() const = 0;
  // One parameter of RemoteConfig(), without copying the map.
  virtual std::optional<std::string> RemoteParameter(const std::string& key) const = 0;
  virtual void FetchRemoteConfig() = 0;
};

}  // namespace Tessarin::Firebase
