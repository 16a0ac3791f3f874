/*
 * Builds Java objects from C++ values over the Android bridge and reads two things back: the
 * current activity and a system property. Both dictionary helpers dispatch on the type held by
 * each variant; the map needs objects and goes through Boxed, while the Bundle has a put method
 * for each type.
 */
#include "sdk/facade/android_utils.h"

#include "platform/android/bridge/java_bridge.h"

namespace Vexta {

using platform::android::JavaClass;
using platform::android::JavaMethod;
using platform::android::JavaObject;

namespace {

// A value as Java holds it in a map: a String, or the box of its primitive.
platform::android::JavaValue Boxed(const AndroidUtils::Value& value) {
  using platform::android::JavaValue;
  return std::visit(
      [](const auto& v) -> JavaValue {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return JavaValue::String(v);
        } else {
          // The exact C++ type picks the box: an int32 5 becomes an Integer, an int64 5 a Long,
          // which Java casts tell apart. Double is the fallback, so a type added to Value needs
          // its own branch here.
          const char* box = std::is_same_v<T, bool>           ? "java.lang.Boolean"
                            : std::is_same_v<T, std::int32_t> ? "java.lang.Integer"
                            : std::is_same_v<T, std::int64_t> ? "java.lang.Long"
                            : std::is_same_v<T, float>        ? "java.lang.Float"
                                                              : "java.lang.Double";
          return JavaValue::Object(JavaObject::Create(box, v).instance());
        }
      },
      value);
}

}  // namespace

JavaObject AndroidUtils::CurrentActivity() {
  return JavaClass(PlayerClass).GetStaticField<JavaObject>("currentActivity");
}

JavaObject AndroidUtils::CreateJavaMapFromDictionary(const std::map<std::string, Value>& dictionary) {
  JavaObject map = JavaObject::Create("java.util.HashMap");
  // HashMap.put is declared on Object, so the signature is spelled out; one naming String or
  // Integer would match no method.
  const JavaMethod put("put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
  // Keys of a std::map are unique, so no put replaces an earlier entry, and the returned value is
  // ignored.
  for (const auto& [key, value] : dictionary) map.Call<platform::android::JavaValue>(put, key, Boxed(value));
  return map;
}

JavaObject AndroidUtils::CreateAndroidBundleFromDictionary(const std::map<std::string, Value>& dictionary) {
  JavaObject bundle = JavaObject::Create("android.os.Bundle");
  for (const auto& [key, value] : dictionary) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          // One of these branches applies to each alternative. A type added to Value without a
          // line here would be left out of the Bundle silently.
          if constexpr (std::is_same_v<T, std::string>) bundle.Call("putString", key, v);
          if constexpr (std::is_same_v<T, bool>) bundle.Call("putBoolean", key, v);
          if constexpr (std::is_same_v<T, std::int32_t>) bundle.Call("putInt", key, v);
          if constexpr (std::is_same_v<T, std::int64_t>) bundle.Call("putLong", key, v);
          if constexpr (std::is_same_v<T, float>) bundle.Call("putFloat", key, v);
          if constexpr (std::is_same_v<T, double>) bundle.Call("putDouble", key, v);
        },
        value);
  }
  return bundle;
}

std::string AndroidUtils::GetProp(const std::string& key) {
  JavaObject helper = JavaClass(NativeUtilsClass).GetStaticField<JavaObject>("instance");
  const std::string value = helper.Call<std::string>("GetAndroidSystemProperty", key);
  // The value is already a C++ string, so the helper's reference can go before the return.
  helper.Dispose();
  return value;
}

}  // namespace Vexta
