#include "platform/android/device/advertising_id_provider.h"

#include "platform/android/bridge/java_exception.h"
#include "platform/android/bridge/java_signature.h"

namespace platform::android {

AdvertisingIdProvider::AdvertisingIdProvider(DeviceContext& context)
    : context_(context), advertisements_(std::make_shared<JavaInstance>(kNativeAdvertisementsClass)) {
  script_.id = context_.memory().state().advertisingId;
}

std::vector<JavaClassDefinition> AdvertisingIdProvider::Definitions() {
  JavaClassDefinition gaid(kAdvertisingIdClass);
  gaid.AddStaticMethod("fetchAdvertisingIdInfo", "(" + DescriptorOf(kAdvertisingIdListenerInterface) + ")V",
                       [this](const JavaArgs& args) {
                         Fetch(args[0]);
                         return JavaValue();
                       });

  JavaClassDefinition advertisements(kNativeAdvertisementsClass);
  AddGetInstance(advertisements, advertisements_);
  advertisements
      .AddMethod("setEngineProxyListener", "(" + DescriptorOf(kNativeAdvertisementsListenerInterface) + ")V",
                 [this](JavaInstance&, const JavaArgs& args) {
                   std::lock_guard lock(mutex_);
                   advertisementsListener_ = args[0];
                   return JavaValue();
                 })
      .AddMethod("determineAdvertisingInfo", "()V", [this](JavaInstance&, const JavaArgs&) {
        Determine();
        return JavaValue();
      });

  std::vector<JavaClassDefinition> definitions;
  definitions.push_back(JavaClassDefinition::Interface(kAdvertisingIdListenerInterface));
  definitions.push_back(JavaClassDefinition::Interface(kNativeAdvertisementsListenerInterface));
  definitions.push_back(std::move(gaid));
  definitions.push_back(std::move(advertisements));
  return definitions;
}

void AdvertisingIdProvider::SetScript(AdvertisingIdScript script) {
  std::lock_guard lock(mutex_);
  script_ = std::move(script);
}

AdvertisingIdScript AdvertisingIdProvider::script() const {
  std::lock_guard lock(mutex_);
  return script_;
}

void AdvertisingIdProvider::Fetch(const JavaValue& listener) {
  RequireNonNull(listener, "advertising-identifier listener");
  const AdvertisingIdScript s = script();
  context_.Answer(s.answer, [this, listener, s] {
    context_.CallListener(listener, "AdvertisingIdInfoReceived",
                          {JavaValue::Boolean(s.limitAdTracking), JavaValue::String(s.id),
                           JavaValue::String(s.errorMessage)});
  });
}

void AdvertisingIdProvider::Determine() {
  AdvertisingIdScript s;
  JavaValue listener;
  {
    std::lock_guard lock(mutex_);
    s = script_;
    listener = advertisementsListener_;
  }
  if (listener.kind() != JavaValue::Kind::Object || listener.isNull()) {
    throw JavaException("java.lang.IllegalStateException", "determineAdvertisingInfo called before setEngineProxyListener");
  }
  context_.Answer(s.answer, [this, listener, s] {
    context_.CallListener(listener, "onAdvertisingIdentifierStatusReceived",
                          {JavaValue::String(s.id), JavaValue::String(s.errorMessage),
                           JavaValue::Boolean(s.limitAdTracking)});
  });
}

}  // namespace platform::android
