/*
 * Turns a list of named, loosely typed values into an Android Bundle, choosing the put method from
 * the type each std::any holds. The helpers return false on a type mismatch, so the chain of
 * attempts in the builder stops at the first match.
 */
#include "framework/firebase/android_bundle_builder.h"

#include <cstdint>
#include <optional>
#include <string>

#include "platform/android/bridge/android_bundle.h"

namespace Tessarin::Firebase {

namespace {

// Puts one value when its type is one a Bundle takes; false otherwise.
template <class V, class J = V>
bool PutAs(const platform::android::JavaObject& bundle, const char* method, const std::string& key,
           const std::any& value) {
  // The pointer form of any_cast gives null on a mismatch instead of throwing. It needs the exact
  // type: a short or an unsigned int is not widened and matches none of the attempts.
  const V* typed = std::any_cast<V>(&value);
  if (!typed) return false;
  // J is the type handed to Java: long and long long are distinct C++ types even at equal width,
  // so each needs its own attempt.
  bundle.Call(method, key, static_cast<J>(*typed));
  return true;
}

// A text literal travels as a const char*.
bool PutText(const platform::android::JavaObject& bundle, const std::string& key, const std::any& value) {
  const auto* text = std::any_cast<const char*>(&value);
  if (!text) return false;
  // A null pointer cannot become a std::string, so it is sent as an empty optional.
  bundle.Call("putString", key, *text ? std::optional<std::string>(*text) : std::nullopt);
  return true;
}

}  // namespace

platform::android::JavaObject CreateAndroidBundleFromDictionary(const AnalyticsParameters& parameters) {
  auto bundle = platform::android::JavaObject::Create(platform::android::kBundleClass);
  for (const auto& [key, value] : parameters) {
    // An any without a value has no type to match, so the chain below would drop it.
    if (!value.has_value()) {
      bundle.Call("putString", key, std::optional<std::string>());
      continue;
    }
    (void)(PutAs<std::int32_t>(bundle, "putInt", key, value) || PutAs<long>(bundle, "putLong", key, value) ||
           PutAs<long long, std::int64_t>(bundle, "putLong", key, value) ||
           PutAs<float>(bundle, "putFloat", key, value) || PutAs<double>(bundle, "putDouble", key, value) ||
           PutAs<std::string>(bundle, "putString", key, value) ||
           PutText(bundle, key, value) ||
           PutAs<bool>(bundle, "putBoolean", key, value));
  }
  return bundle;
}

}  // namespace Tessarin::Firebase
