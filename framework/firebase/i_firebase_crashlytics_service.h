#pragma once

#include <exception>
#include <optional>
#include <string>

#include "framework/core/core_service_contract.h"

namespace Tessarin::Firebase {

// Custom keys, log messages, a user id and the collection switch of crash reports. Each call
// goes straight to the platform, whatever the consent.
class IFirebaseCrashlyticsService : public virtual ICoreService {
 public:
  // A key shown with later crash reports; a key set again keeps its last value and type.
  virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
  virtual void SetCustomKey(const std::string& key, int value) = 0;
  virtual void SetCustomKey(const std::string& key, float value) = 0;
  virtual void SetCustomKey(const std::string& key, bool value) = 0;
  // A text literal is text, not a boolean.
  void SetCustomKey(const std::string& key, const char* value) { SetCustomKey(key, std::string(value ? value : "")); }
  virtual void LogMessage(const std::string& message) = 0;
  virtual void SetUserId(const std::optional<std::string>& identifier) = 0;
  virtual void LogException(const std::exception& ex) = 0;
  virtual void SetCrashlyticsCollectionEnabled(bool enabled) = 0;
};

}  // namespace Tessarin::Firebase
