#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/android/bridge/java_class_definition.h"

namespace platform::android {

inline constexpr const char* kAudienceNetworkSettingsClass = "com.facebook.ads.AdSettings";

// One data-processing call of the Audience Network's settings.
struct AudienceNetworkDataProcessing {
  std::vector<std::string> options;
  int country = 0;
  int state = 0;
  bool operator==(const AudienceNetworkDataProcessing&) const = default;
};

// The ad network's settings class: the static "setDataProcessingOptions" with the options
// alone (country and state 0) or with a country and a state. It keeps every call.
class AudienceNetworkSettings {
 public:
  // The Java classes above, for SimulatedDevice to register at its set-up.
  std::vector<JavaClassDefinition> Definitions();

  // Every call, oldest first; any thread.
  std::vector<AudienceNetworkDataProcessing> dataProcessingCalls() const;

 private:
  mutable std::mutex mutex_;
  std::vector<AudienceNetworkDataProcessing> calls_;
};

}  // namespace platform::android
