#pragma once

#include <memory>

#include "framework/consent/i_consent_view.h"
#include "framework/consent/usercentrics_native_proxy_wrapper.h"

namespace Tessarin::Consent {

// The view for the legal consent: the consent platform shows its first layer when it must ask
// (its second layer for consent management) and answers with one consent per service
// template. The platform remembers earlier choices, so a decided user is answered at once.
class UsercentricsConsentView final : public IConsentView,
                                      public std::enable_shared_from_this<UsercentricsConsentView> {
 public:
  static constexpr const char* BusyShowError =
      "UsercentricsConsentView is unable to show consent view, this instance is already busy showing another view.";
  static constexpr const char* BusyManagementError =
      "UsercentricsConsentView is unable to show consent management view, this instance is already busy showing "
      "another view.";
  static constexpr const char* NoWrapperError = "No UsercentricsNativeProxyWrapper implementation found.";

  ConsentType SupportedConsentTypes() const override { return ConsentType::Legal; }
  Utility::Task<ConsentViewResult> Show() override;
  Utility::Task<ConsentViewResult> ShowLegalConsentManagement() override;

  // Whether a layer shows now; a Show meanwhile logs BusyShowError and gives a success with no
  // decisions (not an error result).
  bool isShowing() const { return showing_; }

 private:
  enum class Layer { First, Second };

  Utility::Task<ConsentViewResult> ShowLayer(Layer layer);
  // Created on first use: the first registered implementation.
  UsercentricsNativeProxyWrapper& NativeProxy();

  std::shared_ptr<UsercentricsNativeProxyWrapper> lazyNativeProxy_;
  bool showing_ = false;  // a screen is being shown (main thread only)
};

}  // namespace Tessarin::Consent
