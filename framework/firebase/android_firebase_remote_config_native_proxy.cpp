/*
 * Maps three Java callback names to member functions of the configuration object and runs the
 * chosen one on the main thread. Other names, and calls with arguments, go to the base class.
 */
#include "framework/firebase/android_firebase_remote_config_native_proxy.h"

#include "framework/firebase/android_firebase_remote_config.h"
#include "framework/utility/thread_utility.h"

namespace Tessarin::Firebase {

platform::android::JavaValue AndroidFirebaseRemoteConfigNativeProxy::Invoke(const std::string& methodName,
                                                                             const platform::android::JavaArgs& args) {
  void (AndroidFirebaseRemoteConfig::*handle)() = nullptr;
  if (methodName == "InitializeSucceeded") handle = &AndroidFirebaseRemoteConfig::OnInitializeSucceeded;
  if (methodName == "FetchSucceeded") handle = &AndroidFirebaseRemoteConfig::OnFetchSucceeded;
  if (methodName == "FetchFailed") handle = &AndroidFirebaseRemoteConfig::OnFetchFailed;
  if (!handle || !args.empty()) return JavaProxy::Invoke(methodName, args);
  // The weak pointer is locked only when the task runs, so a queued call does not keep the object
  // alive.
  Utility::ThreadUtility::ExecuteOnMainThread([handler = handler_, handle] {
    if (auto self = handler.lock()) ((*self).*handle)();
  });
  return {};
}

}  // namespace Tessarin::Firebase
