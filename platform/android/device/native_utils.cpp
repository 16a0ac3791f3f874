/*
 * Defines the helper class with one shared object behind its static field, and answers its methods
 * from the current script at the time of each call. The bodies capture `this`, so this object must
 * outlive the definitions it returns.
 */
#include "platform/android/device/native_utils.h"

#include "platform/android/bridge/java_signature.h"
#include "platform/android/device/device_context.h"

namespace platform::android {

std::vector<JavaClassDefinition> NativeUtils::Definitions() {
  // Made once per call of Definitions and captured by the getter, so repeated reads of the field
  // give the same object.
  const auto instance = std::make_shared<JavaInstance>(kNativeUtilsClass);
  JavaClassDefinition utils(kNativeUtilsClass);
  utils.AddStaticField("instance", DescriptorOf(kNativeUtilsClass), [instance] { return JavaValue::Object(instance); })
      .AddStaticMethod("getISOCountry", "()Ljava/lang/String;",
                       [this](const JavaArgs&) { return JavaValue::String(script().isoCountry); })
      .AddMethod("GetAndroidSystemProperty", "(Ljava/lang/String;)Ljava/lang/String;",
                 [this](JavaInstance&, const JavaArgs& args) {
                   RequireNonNull(args[0], "property key");
                   // A local copy, so `found` and the end it is compared with belong to one map.
                   const NativeUtilsScript s = script();
                   const auto found = s.systemProperties.find(*args[0].stringValue());
                   return JavaValue::String(found == s.systemProperties.end() ? std::string() : found->second);
                 });
  std::vector<JavaClassDefinition> definitions;
  definitions.push_back(std::move(utils));
  return definitions;
}

}  // namespace platform::android
