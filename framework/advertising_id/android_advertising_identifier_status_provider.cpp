/*
 * Carries the status request over to Java and the answer back: the provider calls the Java
 * singleton, and the listener turns the callback into a status for OnStatusReceived.
 */
#include "framework/advertising_id/android_advertising_identifier_status_provider.h"

#include "platform/android/bridge/java_bridge.h"

namespace Tessarin::Advertisements {

using platform::android::JavaValue;

void AndroidAdvertisingIdentifierStatusProvider::RequestAdvertisingIdentifierStatus() {
  platform::android::JavaClass javaClass(JavaClassName);
  // Declared outside the try block so that the handler can dispose it too.
  platform::android::JavaObject advertisements;
  try {
    advertisements = javaClass.CallStatic<platform::android::JavaObject>("getInstance");
    // The listener goes in before the lookup starts, so that an early answer finds it. Its weak
    // reference means that Java holding the listener does not keep the provider alive.
    advertisements.Call("setEngineProxyListener", std::make_shared<AndroidAdvertisementsNativeProxy>(weak_from_this()));
    advertisements.Call("determineAdvertisingInfo");
  } catch (...) {
    advertisements.Dispose();
    javaClass.Dispose();
    throw;
  }
  advertisements.Dispose();
  javaClass.Dispose();
}

JavaValue AndroidAdvertisementsNativeProxy::Invoke(const std::string& methodName, const platform::android::JavaArgs& args) {
  // The third argument must be present, but its kind is not tested because its value is never
  // read.
  if (methodName != "onAdvertisingIdentifierStatusReceived" || args.size() != 3 ||
      args[0].kind() != JavaValue::Kind::String || args[1].kind() != JavaValue::Kind::String) {
    return JavaProxy::Invoke(methodName, args);
  }
  if (auto provider = provider_.lock()) {
    provider->OnStatusReceived(
        std::make_shared<AdvertisingIdentifierStatus>(args[0].stringValue(), args[1].stringValue(), true));
  }
  return {};
}

}  // namespace Tessarin::Advertisements
