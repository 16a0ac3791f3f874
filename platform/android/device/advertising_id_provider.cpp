/*
 * Serves the advertising identifier to the app through two simulated Java classes that share one
 * script. Definitions() publishes both; a request lands in Fetch or Determine, which copies the
 * script and hands a closure to DeviceContext::Answer, and that decides when the listener is
 * called. Fetch receives its listener with the call, while Determine needs one stored beforehand.
 */
#include "platform/android/device/advertising_id_provider.h"

#include "platform/android/bridge/java_exception.h"
#include "platform/android/bridge/java_signature.h"

namespace platform::android {

AdvertisingIdProvider::AdvertisingIdProvider(DeviceContext& context)
    : context_(context), advertisements_(std::make_shared<JavaInstance>(kNativeAdvertisementsClass)) {
  // Read once, here: a later change in the device memory does not alter this script.
  script_.id = context_.memory().state().advertisingId;
}

std::vector<JavaClassDefinition> AdvertisingIdProvider::Definitions() {
  JavaClassDefinition gaid(kAdvertisingIdClass);
  // The method bodies capture this provider, so it must outlive their use.
  gaid.AddStaticMethod("fetchAdvertisingIdInfo", "(" + DescriptorOf(kAdvertisingIdListenerInterface) + ")V",
                       [this](const JavaArgs& args) {
                         Fetch(args[0]);
                         return JavaValue();
                       });

  JavaClassDefinition advertisements(kNativeAdvertisementsClass);
  AddGetInstance(advertisements, advertisements_);
  AddListenerSetter(advertisements, kNativeAdvertisementsListenerInterface, mutex_, advertisementsListener_);
  advertisements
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

void AdvertisingIdProvider::Fetch(const JavaValue& listener) {
  RequireNonNull(listener, "advertising-identifier listener");
  // The closure carries this copy, so delayed and repeated answers keep the values of the request.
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
    // Script and listener are copied under one lock, which ends before Answer: an Inline answer
    // runs the listener on this thread, and it may call setEngineProxyListener, which takes the
    // same mutex.
    std::lock_guard lock(mutex_);
    s = script_;
    listener = advertisementsListener_;
  }
  RequireListenerSet(listener, "determineAdvertisingInfo");
  context_.Answer(s.answer, [this, listener, s] {
    context_.CallListener(listener, "onAdvertisingIdentifierStatusReceived",
                          {JavaValue::String(s.id), JavaValue::String(s.errorMessage),
                           JavaValue::Boolean(s.limitAdTracking)});
  });
}

}  // namespace platform::android
