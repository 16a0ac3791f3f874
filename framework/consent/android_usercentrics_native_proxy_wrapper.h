#pragma once

#include "framework/consent/usercentrics_native_proxy_wrapper.h"

namespace Tessarin::Consent {

// The consent-platform view's Android side. Every show hands Java a listener of its own, so
// an answer always reaches the show it belongs to, and Java alone keeps it while it may answer.
class AndroidUsercentricsNativeProxyWrapper final : public UsercentricsNativeProxyWrapper {
 public:
  void ShowFirstLayerIfNeeded(Callback callback) override;
  void ShowSecondLayer(Callback callback) override;
};

}  // namespace Tessarin::Consent
