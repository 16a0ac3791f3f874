#pragma once

#include <optional>
#include <string>

#include "framework/core/core_service_contract.h"
#include "framework/firebase/analytics_parameters.h"

namespace Tessarin::Firebase {

// The one way the app sends analytics events, user properties and the analytics consent.
class IFirebaseService : public virtual ICoreService {
 public:
  // An analytics event, with or without parameters. Sent whatever the consent (the platform side
  // applies it); before the service started each call throws InvalidOperationException.
  virtual void LogEvent(const std::string& eventName) = 0;
  virtual void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
  // Sent at most once per installation.
  virtual void LogEventOnce(const std::string& eventName) = 0;
  virtual void SetConsent(bool hasConsent) = 0;
  virtual void SetUserId(const std::optional<std::string>& userID) = 0;
  virtual void SetUserPropertyString(const std::string& name, const std::optional<std::string>& propertyString) = 0;
  // Firebase's app-instance identifier; absent until the platform reported it.
  virtual std::optional<std::string> AppInstanceId() const = 0;
  virtual void SetAppInstanceId(std::optional<std::string> appInstanceId) = 0;
};

}  // namespace Tessarin::Firebase
