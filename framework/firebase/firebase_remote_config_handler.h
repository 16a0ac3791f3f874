#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "framework/core/remote_config_handler.h"
#include "framework/firebase/i_firebase_remote_config.h"
#include "framework/utility/realtime_timer.h"

namespace Tessarin::Firebase {

// Runs before the core's services: fetches the remote parameters and applies the one named by
// "core_firebaseRemoteConfig/coreDiffKey" as a permanent patch of the framework configuration.
// When the core waits for it ("servicesFacade/waitForRemoteConfig"), it starts the analytics
// and remote-configuration implementations itself, fetches once they are up, patches, and
// then lets the core go on; it waits at most WaitTimeoutSeconds and then goes on as on a
// failed fetch. Without waiting it fetches once the core has started. Main thread.
class FirebaseRemoteConfigHandler final : public Initialization::IRemoteConfigHandler {
 public:
  static constexpr double WaitTimeoutSeconds = 15.0;
  static constexpr const char* WaitingInfo = "Waiting for config.";
  static constexpr const char* FetchingInfo = "Fetching remote config.";
  static constexpr const char* PatchedInfo = "Core Config patched with remote diff from Firebase Remote Config.";
  static constexpr const char* NoDiffWarning =
      "Cannot apply remote diff from Firebase Remote Config. No Core Config diff with key: ";
  static constexpr const char* DownloadFailedError = "Downloading Firebase Remote Config failed.";
  static constexpr const char* TimedOutError =
      "Firebase Remote Config did not answer within {0} s. The core goes on without the remote diff.";
  static constexpr const char* EmptyKeyMessage =
      "Core remote config key is empty in Firebase Remote Config Config Node. Cannot download remote diff.";

  ~FirebaseRemoteConfigHandler() override;

  bool IsAwaitable() const override { return true; }
  void Initialize(std::function<void()> configDownloaded) override;
  void Deinitialize(std::function<void()> done) override;

  // The remote parameter that holds the core's configuration diff, read at Initialize.
  const std::string& coreDiffKey() const { return coreDiffKey_; }

 private:
  void GetRemoteConfig();
  void OnLoadingSucceeded(const RemoteParameters& parameters);
  void OnLoadingFailed(const std::string& error);
  void EndWait();
  void UnsubscribeAll();

  std::string coreDiffKey_;
  std::function<void()> coreConfigPatchingCompletedCallback_;
  std::shared_ptr<IFirebaseRemoteConfig> firebaseRemoteConfig_;
  engine::Subscription coreInitialized_;
  engine::Subscription remoteConfigInitialized_;
  engine::Subscription loadingSucceeded_;
  engine::Subscription loadingFailed_;
  Utility::RealtimeTimer::Handle waitTimeout_;
};

}  // namespace Tessarin::Firebase
