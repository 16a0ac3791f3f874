#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/android/bridge/java_class_definition.h"
#include "platform/android/device/scripted.h"

namespace platform::android {

inline constexpr const char* kLocaleClass = "java.util.Locale";

struct SystemLocaleScript {
  bool hasDefault = true;  // false: "getDefault" gives null
  std::string language = "en";
  std::string country = "US";
};

// java.util.Locale: static "getDefault", and on a locale "getLanguage" and "getCountry".
// A fresh phone is set to English, United States.
class SystemLocale : public Scripted<SystemLocaleScript> {
 public:
  // The Java classes above, for SimulatedDevice to register at its set-up.
  std::vector<JavaClassDefinition> Definitions();


 private:
};

}  // namespace platform::android
