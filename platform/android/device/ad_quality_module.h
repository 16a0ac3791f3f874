#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/android/bridge/java_class_definition.h"

namespace platform::android {

inline constexpr const char* kAdQualityClass = "com.ironsource.adqualitysdk.sdk.IronSourceAdQuality";

// The mediation network's ad-quality module: the static "getInstance" gives its one object,
// whose "initialize(Activity, String)" starts it with the app key (a null activity or key is a
// java.lang.IllegalArgumentException) and whose "setUserConsent(boolean)" takes the user's
// consent. It keeps every app key and consent it was given.
class AdQualityModule {
 public:
  // The Java classes above, for SimulatedDevice to register at its set-up.
  std::vector<JavaClassDefinition> Definitions();

  // What it was given, oldest first; any thread.
  std::vector<std::string> initializedAppKeys() const;
  std::vector<bool> consentCalls() const;
  // The consent in force: the last one given.
  std::optional<bool> consent() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> appKeys_;  // guarded by mutex_
  std::vector<bool> consents_;        // guarded by mutex_
};

}  // namespace platform::android
