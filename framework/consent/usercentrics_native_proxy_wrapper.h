#pragma once

#include <functional>

#include "framework/consent/consent_view_result.h"

namespace Tessarin::Consent {

// The platform side of the consent-platform view; the view creates the first registered
// implementation. Each show calls back once with the platform's answer (on the main thread).
class UsercentricsNativeProxyWrapper {
 public:
  using Callback = std::function<void(ConsentViewResult)>;

  virtual ~UsercentricsNativeProxyWrapper() = default;
  // The first layer (the consent banner), shown only when the platform must ask.
  virtual void ShowFirstLayerIfNeeded(Callback callback) = 0;
  // The second layer (the full settings screen).
  virtual void ShowSecondLayer(Callback callback) = 0;
};

}  // namespace Tessarin::Consent
