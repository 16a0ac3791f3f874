#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/android/bridge/java_class_definition.h"
#include "platform/android/device/scripted.h"

namespace platform::android {

inline constexpr const char* kNativeUtilsClass = "com.zaw.lorvoandroidnative.Utils";

struct NativeUtilsScript {
  std::string isoCountry = "USA";  // the device's country, ISO 3166-1 alpha-3, as the phone gives it
  std::map<std::string, std::string> systemProperties;
};

// The Android helper library the SDK asks for the device's country and system properties: the
// static field "instance" (the helper's one object), the static "getISOCountry" (the country's
// alpha-3 code) and, on the object, "GetAndroidSystemProperty(String)", "" for a property the
// phone does not have (as Android's SystemProperties). A fresh phone is in the United States.
class NativeUtils : public Scripted<NativeUtilsScript> {
 public:
  // The Java classes above, for SimulatedDevice to register at its set-up.
  std::vector<JavaClassDefinition> Definitions();
};

}  // namespace platform::android
