/*
 * Logs each show and starts it on a newly made listener, which does the Java call itself.
 */
#include "framework/consent/android_usercentrics_native_proxy_wrapper.h"

#include <memory>

#include "framework/consent/android_usercentrics_native_proxy.h"
#include "framework/logging/log.h"

namespace Tessarin::Consent {

namespace {
constexpr const char* kName = "AndroidUsercentricsNativeProxyWrapper";
}

void AndroidUsercentricsNativeProxyWrapper::ShowFirstLayerIfNeeded(Callback callback) {
  Log::InfoFormat("{0}::ShowFirstLayerIfNeeded", kName);
  // make_shared is required, since the listener passes itself to Java with shared_from_this; this
  // temporary pointer is gone once the statement ends.
  std::make_shared<AndroidUsercentricsNativeProxy>()->ShowFirstLayerIfNeeded(std::move(callback));
}

void AndroidUsercentricsNativeProxyWrapper::ShowSecondLayer(Callback callback) {
  Log::InfoFormat("{0}::ShowSecondLayer", kName);
  std::make_shared<AndroidUsercentricsNativeProxy>()->ShowSecondLayer(std::move(callback));
}

}  // namespace Tessarin::Consent
