/*
 * Registers one Java class whose calls append to two lists under a shared mutex, and hands out
 * copies of those lists; initialize and setUserConsent don't depend on each other, so a consent
 * given before the app key is kept too.
 */
#include "platform/android/device/ad_quality_module.h"

#include "platform/android/bridge/java_signature.h"
#include "platform/android/device/device_context.h"
#include "platform/android/device/package_queries.h"

namespace platform::android {

std::vector<JavaClassDefinition> AdQualityModule::Definitions() {
  // Captured by value in the getInstance lambda, so the object lives as long as the definition and
  // repeated calls return the same one.
  const auto instance = std::make_shared<JavaInstance>(kAdQualityClass);
  JavaClassDefinition module(kAdQualityClass);
  module.AddStaticMethod("getInstance", "()" + DescriptorOf(kAdQualityClass),
                         [instance](const JavaArgs&) { return JavaValue::Object(instance); })
      .AddMethod("initialize", "(" + DescriptorOf(kActivityClass) + "Ljava/lang/String;)V",
                 [this](JavaInstance&, const JavaArgs& args) {
                   // Checked ahead of the lock and the dereference, so a refused call leaves no
                   // app key behind.
                   if (args[0].isNull() || args[1].isNull()) {
                     throw JavaException("java.lang.IllegalArgumentException", "an activity and an app key are needed");
                   }
                   std::lock_guard lock(mutex_);
                   appKeys_.push_back(*args[1].stringValue());
                   return JavaValue();
                 })
      .AddMethod("setUserConsent", "(Z)V", [this](JavaInstance&, const JavaArgs& args) {
        std::lock_guard lock(mutex_);
        consents_.push_back(args[0].boolValue());
        return JavaValue();
      });
  std::vector<JavaClassDefinition> definitions;
  definitions.push_back(std::move(module));
  return definitions;
}

std::vector<std::string> AdQualityModule::initializedAppKeys() const {
  std::lock_guard lock(mutex_);
  return appKeys_;
}

std::vector<bool> AdQualityModule::consentCalls() const {
  std::lock_guard lock(mutex_);
  return consents_;
}

std::optional<bool> AdQualityModule::consent() const {
  std::lock_guard lock(mutex_);
  // Calling back() on an empty vector is undefined, hence nullopt until the first call; after true
  // and then false this gives false.
  if (consents_.empty()) return std::nullopt;
  return consents_.back();
}

}  // namespace platform::android
