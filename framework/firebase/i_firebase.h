#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/firebase/analytics_parameters.h"

namespace Tessarin::Firebase {

// The platform side of the analytics service; FirebaseWrapper finds the implementation.
class IFirebase {
 public:
  virtual ~IFirebase() = default;
  // An analytics event, with or without parameters; the platform side checks the name.
  virtual void LogEvent(const std::string& eventName) = 0;
  virtual void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
  // Sent at most once per installation.
  virtual void LogEventOnce(const std::string& eventName) = 0;
  virtual void SetConsent(bool hasConsent) = 0;
  // An absent id arrives as nullopt, which stays distinct from an empty text.
  virtual void SetUserId(const std::optional<std::string>& userID) = 0;
  virtual void SetUserPropertyString(const std::string& name, const std::optional<std::string>& propertyString) = 0;
  virtual void SetSessionTimeoutDuration(std::int64_t seconds) = 0;
  virtual std::optional<std::string> AppInstanceId() const = 0;
  virtual void SetAppInstanceId(std::optional<std::string> appInstanceId) = 0;
  // FirebaseService does not forward this; it has to be asked on the implementation.
  virtual bool IsInitialized() const = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
};

}  // namespace Tessarin::Firebase
