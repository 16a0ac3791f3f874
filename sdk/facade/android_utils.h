#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "platform/android/bridge/java_object.h"

namespace Vexta {

// Helpers over the Android bridge. Nothing in this app calls the dictionary helpers, GetProp
// or GetCurrentStorefront; they belong to the SDK's surface.
class AndroidUtils {
 public:
  static constexpr const char* PlayerClass = "engine.android.Player";
  static constexpr const char* NativeUtilsClass = "com.zaw.lorvoandroidnative.Utils";

  enum class Storefront { GooglePlayStore = 0 };

  using Value = std::variant<std::string, bool, std::int32_t, std::int64_t, float, double>;

  // The activity that runs the game; a JavaException when the Java side has none to give.
  static platform::android::JavaObject CurrentActivity();

  // A new java.util.HashMap holding every entry, each value boxed as its Java type.
  static platform::android::JavaObject CreateJavaMapFromDictionary(const std::map<std::string, Value>& dictionary);
  // A new android.os.Bundle holding every entry with the put call of its type.
  static platform::android::JavaObject CreateAndroidBundleFromDictionary(const std::map<std::string, Value>& dictionary);
  // The Android system property `key` through the device helper library.
  static std::string GetProp(const std::string& key);
  static Storefront GetCurrentStorefront() { return Storefront::GooglePlayStore; }
};

}  // namespace Vexta
