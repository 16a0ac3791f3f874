/*
 * Exposes remote configuration as a core service while keeping no state of its own. Each member
 * obtains the implementation through FirebaseRemoteConfig() and passes the call on, so parameters,
 * events and the loaded state are those of that object. The service's start and stop reach it
 * through InitializeService and DeinitializeService, and a fetch reports its outcome through the
 * two loading events.
 */
#pragma once

#include <memory>

#include "framework/core/core_service.h"
#include "framework/firebase/i_firebase_remote_config_service.h"

namespace Tessarin::Firebase {

// Forwards everything to the platform implementation (FirebaseRemoteConfigWrapper). Without
// one its start fails, which fails the core start.
class FirebaseRemoteConfigService final : public CoreService, public virtual IFirebaseRemoteConfigService {
 public:
  // The platform implementation; InvalidOperationException when there is none.
  static std::shared_ptr<IFirebaseRemoteConfig> FirebaseRemoteConfig();

  // The reference is to the event the implementation hands out, so a subscriber is attached there
  // and not to this service.
  engine::Event<>& FirebaseRemoteConfigInitializedSuccessful() override {
    return FirebaseRemoteConfig()->FirebaseRemoteConfigInitializedSuccessful();
  }
  engine::Event<const RemoteParameters&>& RemoteConfigLoadingSucceeded() override {
    return FirebaseRemoteConfig()->RemoteConfigLoadingSucceeded();
  }
  engine::Event<>& RemoteConfigLoadingFailed() override { return FirebaseRemoteConfig()->RemoteConfigLoadingFailed(); }
  bool IsRemoteConfigInitialized() const override { return FirebaseRemoteConfig()->IsRemoteConfigInitialized(); }
  bool IsRemoteConfigLoaded() const override { return FirebaseRemoteConfig()->IsRemoteConfigLoaded(); }
  RemoteParameters RemoteConfig() const override { return FirebaseRemoteConfig()->RemoteConfig(); }
  std::optional<std::string> RemoteParameter(const std::string& key) const override {
    return FirebaseRemoteConfig()->RemoteParameter(key);
  }
  void FetchRemoteConfig() override { FirebaseRemoteConfig()->FetchRemoteConfig(); }

 protected:
  void InitializeService() override { FirebaseRemoteConfig()->Initialize(); }
  void DeinitializeService() override { FirebaseRemoteConfig()->Deinitialize(); }
};

}  // namespace Tessarin::Firebase
