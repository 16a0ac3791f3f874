#pragma once

#include <memory>

#include "framework/core/core_service.h"
#include "framework/firebase/i_firebase.h"
#include "framework/firebase/i_firebase_service.h"

namespace Tessarin::Firebase {

// Forwards everything to the platform implementation (FirebaseWrapper). Without one its start
// fails, which fails the core start.
class FirebaseService final : public CoreService, public virtual IFirebaseService {
 public:
  // The platform implementation; InvalidOperationException when there is none.
  static std::shared_ptr<IFirebase> Firebase();

  void LogEvent(const std::string& eventName) override { Firebase()->LogEvent(eventName); }
  void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) override {
    Firebase()->LogEvent(eventName, parameters);
  }
  void LogEventOnce(const std::string& eventName) override { Firebase()->LogEventOnce(eventName); }
  void SetConsent(bool hasConsent) override { Firebase()->SetConsent(hasConsent); }
  void SetUserId(const std::optional<std::string>& userID) override { Firebase()->SetUserId(userID); }
  void SetUserPropertyString(const std::string& name, const std::optional<std::string>& propertyString) override {
    Firebase()->SetUserPropertyString(name, propertyString);
  }
  // The inactivity after which the platform starts a new analytics session.
  void SetSessionTimeoutDuration(std::int64_t seconds) { Firebase()->SetSessionTimeoutDuration(seconds); }
  std::optional<std::string> AppInstanceId() const override { return Firebase()->AppInstanceId(); }
  void SetAppInstanceId(std::optional<std::string> appInstanceId) override {
    Firebase()->SetAppInstanceId(std::move(appInstanceId));
  }

 protected:
  void InitializeService() override { Firebase()->Initialize(); }
  void DeinitializeService() override { Firebase()->Deinitialize(); }
};

}  // namespace Tessarin::Firebase
