/*
 * Sends analytics events, user data and consent to static methods of a Java class. Initialize sets
 * the Java listener, asks for the app-instance identifier, stores the class handle and then starts
 * to follow the consent, at once or when the core has started. The later calls copy the handle
 * under the mutex and go to Java without holding it.
 */
#include "framework/firebase/android_firebase.h"

#include "framework/consent/i_consent_service.h"
#include "framework/core/core.h"
#include "framework/firebase/android_bundle_builder.h"
#include "framework/firebase/android_firebase_native_proxy.h"
#include "framework/logging/log.h"
#include "framework/utility/errors.h"
#include "platform/android/bridge/java_bridge.h"
#include "platform/storage/key_value_store.h"

namespace Tessarin::Firebase {

// The follower answers through SetConsent, which throws while no class handle is stored, so it may
// be started only after Initialize has stored one.
AndroidFirebase::AndroidFirebase() : consent_(UsercentricsID, [this](bool granted) { SetConsent(granted); }) {}

platform::android::JavaClass AndroidFirebase::JavaClass() const {
  std::lock_guard lock(mutex_);
  if (!javaClass_) throw InvalidOperationException("Firebase analytics is not initialized.");
  return *javaClass_;
}

bool AndroidFirebase::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return isInitialized_;
}

void AndroidFirebase::Initialize() {
  if (IsInitialized()) return;
  platform::android::JavaClass javaClass(FirebaseAnalyticsJavaClass);
  platform::android::JavaObject analytics;
  try {
    analytics = javaClass.CallStatic<platform::android::JavaObject>("getInstance");
    // Set before the identifier is requested, so that the answer finds a listener. weak_from_this
    // gives a usable pointer only when a shared_ptr owns this object; otherwise the identifier
    // would be dropped.
    analytics.Call("setEngineProxyListener", std::make_shared<AndroidFirebaseNativeProxy>(weak_from_this()));
    analytics.Call("getAppInstanceId");
  } catch (...) {
    analytics.Dispose();
    javaClass.Dispose();
    throw;
  }
  analytics.Dispose();
  {
    std::lock_guard lock(mutex_);
    javaClass_ = javaClass;
  }
  if (Core::IsInitialized()) {
    CheckConsent();
  } else {
    coreInitialized_ = Core::InitializationSucceeded().Subscribe([this] {
      // Dropped when it fires, so the consent check runs once for this subscription.
      coreInitialized_.Reset();
      CheckConsent();
    });
  }
  std::lock_guard lock(mutex_);
  isInitialized_ = true;
}

void AndroidFirebase::Deinitialize() {
  // The consent sources end before the handle is taken away: a change arriving afterwards would
  // make SetConsent throw.
  coreInitialized_.Reset();
  consent_.Stop();
  std::optional<platform::android::JavaClass> javaClass;
  {
    std::lock_guard lock(mutex_);
    isInitialized_ = false;
    // Taken out under the lock, so calls made from here on find no class and throw; disposed after
    // the lock is released. The app-instance identifier is kept.
    javaClass = std::exchange(javaClass_, std::nullopt);
  }
  if (javaClass) javaClass->Dispose();
}

void AndroidFirebase::CheckConsent() {
  const auto consentService = Core::GetService<Consent::IConsentService>();
  if (!consentService) {
    Log::Warning("No consent service: Firebase analytics gets no consent.");
    return;
  }
  consent_.Start(*consentService);
}

void AndroidFirebase::LogEvent(const std::string& eventName) { JavaClass().CallStatic("logEvent", eventName); }

void AndroidFirebase::LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
  // Fetched before the bundle is built, so an uninitialised instance throws with no Java object to
  // release.
  const auto javaClass = JavaClass();
  auto bundle = CreateAndroidBundleFromDictionary(parameters);
  try {
    javaClass.CallStatic("logEvent", eventName, bundle);
  } catch (...) {
    bundle.Dispose();
    throw;
  }
  bundle.Dispose();
}

void AndroidFirebase::LogEventOnce(const std::string& eventName) {
  auto& store = platform::KeyValueStore::Default();
  // An event named "open" has its flag under "event_open_tracked". The flag is tied to the name
  // alone, so renaming an event lets it be sent once more.
  const std::string key = EventTrackedKey(eventName);
  if (store.GetInt(key) != 0) return;
  // Stored first: an event whose sending fails still counts as sent.
  store.SetInt(key, 1);
  LogEvent(eventName);
}

void AndroidFirebase::SetConsent(bool hasConsent) { JavaClass().CallStatic("setConsent", hasConsent); }

void AndroidFirebase::SetUserId(const std::optional<std::string>& userID) { JavaClass().CallStatic("setUserId", userID); }

void AndroidFirebase::SetUserPropertyString(const std::string& name, const std::optional<std::string>& propertyString) {
  JavaClass().CallStatic("setUserProperty", name, propertyString);
}

void AndroidFirebase::SetSessionTimeoutDuration(std::int64_t seconds) {
  // Seconds come in and milliseconds go to Java: 1800 becomes 1800000.
  JavaClass().CallStatic("setSessionTimeoutDuration", static_cast<std::int64_t>(seconds * 1000));
}

// Empty until the Java listener has delivered the identifier, which can be after Initialize has
// returned.
std::optional<std::string> AndroidFirebase::AppInstanceId() const {
  std::lock_guard lock(mutex_);
  return appInstanceId_;
}

void AndroidFirebase::SetAppInstanceId(std::optional<std::string> appInstanceId) {
  std::lock_guard lock(mutex_);
  appInstanceId_ = std::move(appInstanceId);
}

}  // namespace Tessarin::Firebase
