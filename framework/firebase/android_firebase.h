#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "framework/consent/legal_consent_follower.h"
#include "framework/firebase/i_firebase.h"
#include "platform/android/bridge/java_class.h"

namespace Tessarin::Firebase {

// Analytics through the publisher's Java analytics class (static calls). Once the core has
// started it follows the legal consent of the Firebase template; until that is known no
// consent is sent, events are sent all the same. The app-instance identifier arrives on a
// Java thread and is guarded. Calls other than Initialize need an initialised instance
// (InvalidOperationException otherwise); Java exceptions propagate.
class AndroidFirebase final : public IFirebase, public std::enable_shared_from_this<AndroidFirebase> {
 public:
  static constexpr const char* UsercentricsID = "42vRvlulK96R-F";
  static constexpr const char* FirebaseAnalyticsJavaClass = "com.quorvan.sdk.firebase.core.Analytics";
  // The stored flag of a once-only event: 1 once it was sent.
  static std::string EventTrackedKey(const std::string& eventName) { return "event_" + eventName + "_tracked"; }

  // Nothing is opened before Initialize.
  AndroidFirebase();

  void LogEvent(const std::string& eventName) override;
  void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
  void LogEventOnce(const std::string& eventName) override;
  void SetConsent(bool hasConsent) override;
  void SetUserId(const std::optional<std::string>& userID) override;
  void SetUserPropertyString(const std::string& name, const std::optional<std::string>& propertyString) override;
  void SetSessionTimeoutDuration(std::int64_t seconds) override;
  std::optional<std::string> AppInstanceId() const override;
  void SetAppInstanceId(std::optional<std::string> appInstanceId) override;
  bool IsInitialized() const override;
  void Initialize() override;
  void Deinitialize() override;

 private:
  platform::android::JavaClass JavaClass() const;
  void CheckConsent();

  mutable std::mutex mutex_;
  std::optional<platform::android::JavaClass> javaClass_;  // guarded by mutex_
  bool isInitialized_ = false;                             // guarded by mutex_
  std::optional<std::string> appInstanceId_;               // guarded by mutex_

  engine::Subscription coreInitialized_;
  Consent::LegalConsentFollower consent_;
};

}  // namespace Tessarin::Firebase
