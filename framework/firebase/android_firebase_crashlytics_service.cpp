/*
 * Passes custom keys, messages, the user identifier and C++ exceptions to static methods of a Java
 * crash-report class, and switches collection as the consent decides. The class handle is made
 * before the consent follower starts, and the follower stops before the handle goes, because its
 * answers need that handle. Calls to Java use a copy taken under the mutex and run outside the
 * lock.
 */
#include "framework/firebase/android_firebase_crashlytics_service.h"

#include "framework/consent/i_consent_service.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"
#include "framework/utility/errors.h"
#include "framework/utility/type_name.h"
#include "platform/android/bridge/java_bridge.h"
#include "platform/android/bridge/java_lang_classes.h"

namespace Tessarin::Firebase {

// Consent answers use the same public setter as other callers, so a later consent change replaces
// a value set by hand.
AndroidFirebaseCrashlyticsService::AndroidFirebaseCrashlyticsService()
    : consent_(UsercentricsID, [this](bool granted) { SetCrashlyticsCollectionEnabled(granted); }) {}

platform::android::JavaClass AndroidFirebaseCrashlyticsService::JavaClass() const {
  std::lock_guard lock(mutex_);
  if (!javaClass_) throw InvalidOperationException("Crash reports are not initialized.");
  return *javaClass_;
}

void AndroidFirebaseCrashlyticsService::InitializeService() {
  {
    std::lock_guard lock(mutex_);
    javaClass_.emplace(FirebaseCrashlyticsJavaClass);
  }
  const auto consentService = Core::GetService<Consent::IConsentService>();
  // The start still succeeds without the service: keys, messages and exceptions can be sent, only
  // no collection switch is.
  if (!consentService) {
    Log::Warning("No consent service: crash-report collection is left as the platform has it.");
    return;
  }
  consent_.Start(*consentService);
}

void AndroidFirebaseCrashlyticsService::DeinitializeService() {
  consent_.Stop();
  std::optional<platform::android::JavaClass> javaClass;
  {
    std::lock_guard lock(mutex_);
    // Emptying the member under the lock makes later calls throw InvalidOperationException; the
    // handle itself is disposed once the lock is free.
    javaClass = std::exchange(javaClass_, std::nullopt);
  }
  if (javaClass) javaClass->Dispose();
}

void AndroidFirebaseCrashlyticsService::SetCustomKey(const std::string& key, const std::string& value) {
  JavaClass().CallStatic("setCustomKey", key, value);
}

void AndroidFirebaseCrashlyticsService::SetCustomKey(const std::string& key, int value) {
  JavaClass().CallStatic("setCustomKey", key, value);
}

void AndroidFirebaseCrashlyticsService::SetCustomKey(const std::string& key, float value) {
  JavaClass().CallStatic("setCustomKey", key, value);
}

void AndroidFirebaseCrashlyticsService::SetCustomKey(const std::string& key, bool value) {
  JavaClass().CallStatic("setCustomKey", key, value);
}

void AndroidFirebaseCrashlyticsService::LogMessage(const std::string& message) {
  JavaClass().CallStatic("logMessage", message);
}

void AndroidFirebaseCrashlyticsService::SetUserId(const std::optional<std::string>& identifier) {
  JavaClass().CallStatic("setUserId", identifier);
}

void AndroidFirebaseCrashlyticsService::LogException(const std::exception& ex) {
  // Fetched first, so a service that is not started throws before a Java exception object exists.
  const auto javaClass = JavaClass();
  // typeid on the reference gives the run-time type, not std::exception: a std::runtime_error with
  // the text "disk full" is sent as "std::runtime_error: disk full".
  auto exception = platform::android::JavaObject::Create(platform::android::kExceptionClass,
                                                         DemangledName(typeid(ex)) + ": " + ex.what());
  try {
    javaClass.CallStatic("logException", exception);
  } catch (...) {
    // Released on the failing path too, since the rethrow skips the Dispose at the end.
    exception.Dispose();
    throw;
  }
  exception.Dispose();
}

void AndroidFirebaseCrashlyticsService::SetCrashlyticsCollectionEnabled(bool enabled) {
  JavaClass().CallStatic("setCrashlyticsCollectionEnabled", enabled);
}

}  // namespace Tessarin::Firebase
