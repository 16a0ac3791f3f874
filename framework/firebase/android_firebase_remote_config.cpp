#include "framework/firebase/android_firebase_remote_config.h"

#include "framework/firebase/android_firebase_remote_config_native_proxy.h"
#include "framework/logging/log.h"
#include "framework/utility/errors.h"
#include "platform/android/bridge/java_bridge.h"

namespace Tessarin::Firebase {

namespace {
constexpr const char* kName = "AndroidFirebaseRemoteConfig";
constexpr const char* kStep = "{0} {1}.";
}  // namespace

bool AndroidFirebaseRemoteConfig::IsRemoteConfigLoaded() const {
  std::lock_guard lock(mutex_);
  // Loaded means not empty: a successful fetch without entries still gives false here.
  return !remoteConfig_->empty();
}

RemoteParameters AndroidFirebaseRemoteConfig::RemoteConfig() const {
  std::lock_guard lock(mutex_);
  return *remoteConfig_;
}

std::optional<std::string> AndroidFirebaseRemoteConfig::RemoteParameter(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const auto found = remoteConfig_->find(key);
  if (found == remoteConfig_->end()) return std::nullopt;
  return found->second;
}

void AndroidFirebaseRemoteConfig::Publish(RemoteParameters parameters) {
  // The new map is built before the lock is taken, so readers wait only for a pointer to be
  // exchanged.
  auto published = std::make_shared<const RemoteParameters>(std::move(parameters));
  std::lock_guard lock(mutex_);
  remoteConfig_ = std::move(published);
}

platform::android::JavaObject AndroidFirebaseRemoteConfig::Wrapper() const {
  std::lock_guard lock(mutex_);
  if (!remoteConfigJava_) throw InvalidOperationException("Firebase Remote Config is not initialized.");
  return remoteConfigJava_;
}

void AndroidFirebaseRemoteConfig::Initialize() {
  // The flag turns true in OnInitializeSucceeded, not at the end of this method, so IsInitialized
  // gives false until Java has answered.
  if (isInitialized_) return;
  platform::android::JavaClass javaClass(FirebaseRemoteConfigJavaClass);
  platform::android::JavaObject wrapper;
  try {
    wrapper = javaClass.CallStatic<platform::android::JavaObject>("getInstance");
    // The listener goes in before "initialize", so that its answer is not missed.
    wrapper.Call("setEngineProxyListener", std::make_shared<AndroidFirebaseRemoteConfigNativeProxy>(weak_from_this()));
    wrapper.Call("initialize", MinimumFetchInterval);
  } catch (...) {
    wrapper.Dispose();
    javaClass.Dispose();
    throw;
  }
  // The class was needed only to get the instance; later calls go through the wrapper.
  javaClass.Dispose();
  {
    std::lock_guard lock(mutex_);
    remoteConfigJava_ = wrapper;
  }
  // Marks that no read has ended yet. After a failed read it decides only whether the fetch-failed
  // line is logged; the event is raised either way.
  recentlyInitialized_ = true;
}

void AndroidFirebaseRemoteConfig::Deinitialize() {
  recentlyInitialized_ = false;
  // A later Initialize starts afresh.
  isInitialized_ = false;
  isRemoteConfigInitialized_ = false;
  platform::android::JavaObject wrapper;
  {
    std::lock_guard lock(mutex_);
    // A fetch answer that arrives after this finds no wrapper and takes the failure path of
    // GetRemoteConfigData. Parameters already published stay readable until then.
    wrapper = std::exchange(remoteConfigJava_, {});
  }
  wrapper.Dispose();
}

void AndroidFirebaseRemoteConfig::FetchRemoteConfig() {
  Log::InfoFormat(kStep, kName, "FetchRemoteConfig");
  Wrapper().Call("fetch");
}

void AndroidFirebaseRemoteConfig::OnInitializeSucceeded() {
  // Both flags are set before the event, because a subscriber may query them or start a fetch
  // straight away.
  isRemoteConfigInitialized_ = true;
  isInitialized_ = true;
  Log::InfoFormat(kStep, kName, "OnFirebaseRemoteConfigInitializedSuccessful");
  initializedSuccessful_.Invoke();
}

void AndroidFirebaseRemoteConfig::OnFetchSucceeded() {
  Log::InfoFormat(kStep, kName, "OnFetchSucceeded");
  GetRemoteConfigData();
}

void AndroidFirebaseRemoteConfig::OnFetchFailed() {
  Log::InfoFormat(kStep, kName, "OnFetchFailed");
  Log::InfoFormat(kStep, kName, "OnFirebaseRemoteConfigFetchFailed");
  loadingFailed_.Invoke();
}

void AndroidFirebaseRemoteConfig::GetRemoteConfigData() {
  Log::InfoFormat(kStep, kName, "GetRemoteConfigData");
  RemoteParameters parameters;
  platform::android::JavaObject entries;
  try {
    entries = Wrapper().Call<platform::android::JavaObject>("getConfigEntries");
    const int size = entries.Call<int>("size");
    for (int index = 0; index < size; ++index) {
      auto entry = entries.Call<platform::android::JavaObject>("get", index);
      try {
        parameters.insert_or_assign(entry.GetField<std::string>("key"), entry.GetField<std::string>("value"));
      } catch (...) {
        entry.Dispose();  // released on the way out as well, or each failed read would leak one
        throw;
      }
      entry.Dispose();
    }
  } catch (const std::exception& error) {
    entries.Dispose();
    Log::WarningFormat(ReadFailedWarning, error.what());
    Publish({});
    // A failed first read after Initialize is a failed load as well: whoever waits for the
    // parameters hears of it.
    if (!std::exchange(recentlyInitialized_, false)) Log::InfoFormat(kStep, kName, "OnFirebaseRemoteConfigFetchFailed");
    loadingFailed_.Invoke();
    return;
  }
  entries.Dispose();
  Publish(std::move(parameters));
  recentlyInitialized_ = false;
  Log::InfoFormat(kStep, kName, "OnFirebaseRemoteConfigFetchedSuccessful");
  loadingSucceeded_.Invoke(RemoteConfig());
}

}  // namespace Tessarin::Firebase
