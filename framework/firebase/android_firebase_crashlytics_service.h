#pragma once

#include <mutex>
#include <optional>

#include "framework/consent/legal_consent_follower.h"
#include "framework/core/core_service.h"
#include "framework/firebase/i_firebase_crashlytics_service.h"
#include "platform/android/bridge/java_class.h"

namespace Tessarin::Firebase {

// Crash reports through the publisher's Java crash-report class (static calls). Collection
// follows the legal consent of the Firebase template: set as soon as it is known and again at
// every later change, a withdrawal included. Java exceptions propagate; calls before the
// start have no class to call (InvalidOperationException).
class AndroidFirebaseCrashlyticsService final : public CoreService, public virtual IFirebaseCrashlyticsService {
 public:
  static constexpr const char* UsercentricsID = "42vRvlulK96R-F";
  static constexpr const char* FirebaseCrashlyticsJavaClass = "com.quorvan.sdk.firebase.FCrashlytics";

  // Nothing is opened before the start.
  AndroidFirebaseCrashlyticsService();

  using IFirebaseCrashlyticsService::SetCustomKey;
  void SetCustomKey(const std::string& key, const std::string& value) override;
  void SetCustomKey(const std::string& key, int value) override;
  void SetCustomKey(const std::string& key, float value) override;
  void SetCustomKey(const std::string& key, bool value) override;
  void LogMessage(const std::string& message) override;
  void SetUserId(const std::optional<std::string>& identifier) override;
  // Sent as a java.lang.Exception whose message is the C++ type and message.
  void LogException(const std::exception& ex) override;
  void SetCrashlyticsCollectionEnabled(bool enabled) override;

 protected:
  void InitializeService() override;
  void DeinitializeService() override;

 private:
  platform::android::JavaClass JavaClass() const;

  mutable std::mutex mutex_;
  std::optional<platform::android::JavaClass> javaClass_;  // guarded by mutex_
  Consent::LegalConsentFollower consent_;
};

}  // namespace Tessarin::Firebase
