#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "framework/firebase/i_firebase_remote_config.h"
#include "platform/android/bridge/java_object.h"

namespace Tessarin::Firebase {

// Remote configuration through the publisher's Java wrapper. The Java side answers on a
// thread of its own; every answer is handed to the main thread, where the parameters are read
// and the events are raised, so a core start that waits for them goes on on the main thread.
// The parameter map is published as a whole under a lock: readers on any thread see the
// previous complete map or the new one.
class AndroidFirebaseRemoteConfig final : public IFirebaseRemoteConfig,
                                          public std::enable_shared_from_this<AndroidFirebaseRemoteConfig> {
 public:
  static constexpr const char* FirebaseRemoteConfigJavaClass =
      "com.tessarin.firebase.remoteconfig.FirebaseRemoteConfigWrapper";
  static constexpr std::int64_t MinimumFetchInterval = 3600;
  static constexpr const char* ReadFailedWarning = "Firebase Remote Config was reinitialized while fetching. Error: {0}";

  engine::Event<>& FirebaseRemoteConfigInitializedSuccessful() override { return initializedSuccessful_; }
  engine::Event<const RemoteParameters&>& RemoteConfigLoadingSucceeded() override { return loadingSucceeded_; }
  engine::Event<>& RemoteConfigLoadingFailed() override { return loadingFailed_; }
  bool IsRemoteConfigInitialized() const override { return isRemoteConfigInitialized_; }
  bool IsRemoteConfigLoaded() const override;
  bool IsInitialized() const override { return isInitialized_; }
  RemoteParameters RemoteConfig() const override;
  std::optional<std::string> RemoteParameter(const std::string& key) const override;
  void FetchRemoteConfig() override;
  void Initialize() override;
  void Deinitialize() override;

  // The listener's calls, on the main thread.
  void OnInitializeSucceeded();
  void OnFetchSucceeded();
  void OnFetchFailed();

 private:
  void GetRemoteConfigData();
  void Publish(RemoteParameters parameters);
  platform::android::JavaObject Wrapper() const;

  mutable std::mutex mutex_;
  platform::android::JavaObject remoteConfigJava_;                                     // guarded by mutex_
  std::shared_ptr<const RemoteParameters> remoteConfig_ = std::make_shared<RemoteParameters>();  // guarded
  std::atomic<bool> isRemoteConfigInitialized_{false};
  std::atomic<bool> isInitialized_{false};
  bool recentlyInitialized_ = false;  // main thread

  engine::Event<> initializedSuccessful_;
  engine::Event<const RemoteParameters&> loadingSucceeded_;
  engine::Event<> loadingFailed_;
};

}  // namespace Tessarin::Firebase
