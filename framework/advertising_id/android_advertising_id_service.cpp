/*
 * Starts the Android lookup through one static Java method. The call returns no identifier; the
 * answer comes through the listener passed to it.
 */
#include "framework/advertising_id/android_advertising_id_service.h"

#include <memory>

#include "framework/advertising_id/android_advertising_id_native_proxy.h"
#include "framework/logging/log.h"
#include "platform/android/bridge/java_bridge.h"

namespace Tessarin::AdvertisingId {

void AndroidAdvertisingIdService::FetchAdvertisingIdInfo() {
  Log::InfoFormat("{0}::FetchAdvertisingIdInfo", ShortTypeName());
  platform::android::JavaClass javaClass(JavaClassName);
  try {
    javaClass.CallStatic("fetchAdvertisingIdInfo", std::make_shared<AndroidAdvertisingIdNativeProxy>());
  } catch (...) {
    // The rethrow lets GetAdvertisingIdInfoAsync end the request and fail its task.
    javaClass.Dispose();
    throw;
  }
  javaClass.Dispose();
}

}  // namespace Tessarin::AdvertisingId
