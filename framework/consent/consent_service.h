#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/consent/consent_config_node.h"
#include "framework/consent/i_consent_service.h"
#include "framework/consent/i_consent_view.h"
#include "framework/core/core_service.h"

namespace Tessarin {
class TypeInfo;
}

namespace Tessarin::Consent {

// Holds the consents received in this run (in memory only: the consent platform remembers the
// user's choice itself) and asks for them through the views of the "consent" node. Its start
// begins the automatic ask and returns without waiting for it. All of it runs on the main
// thread; readers may ask from any thread.
class ConsentService : public CoreService,
                       public virtual IConsentService,
                       public std::enable_shared_from_this<ConsentService> {
 public:
  static constexpr const char* NodeMissingError = "'{0}' is not set up. This is required for {1} to work.";
  static constexpr const char* ViewTypeNotFoundError = "{0} consent view type '{1}' not found. Check '{2}'.";
  static constexpr const char* NotAConsentViewError =
      "{0} consent view type '{1}' is not a consent view that can be created. Check '{2}'.";
  static constexpr const char* UnsupportedTypeError =
      "{0} {1} unable to ask for consent of type '{2}'. Supported consent types are '{3}'. Configure consent views "
      "for missing types in '{4}'.";
  static constexpr const char* UnsupportedTypeFailure = "Unable to ask for consent. Unsupported consent type.";
  static constexpr const char* ViewMismatchError =
      "{0} {1} '{2}' does not support consent types '{3}'. Asking for consent type '{4}' failed. Fix configuration "
      "in '{5}'.";
  static constexpr const char* ViewMismatchFailure = "Configuration error. Invalid consent type for view.";
  static constexpr const char* NoManagementViewFailure =
      "Unable to open consent management: legal consent view is not configured.";
  static constexpr const char* BitmaskWarning =
      "{0} {1} invalid '{2}'. {1} method does not support '{2}' parameter in form of bitmask.";

  // Nothing is read before the start, which reads the node, finds the views and asks for the
  // consents the node wants asked at once.
  ConsentService();

  engine::Event<ConsentType>& ConsentChanged() override { return consentChanged_; }
  engine::Event<ConsentType, const std::optional<std::string>&, ConsentStatus>& ConsentStatusChanged() override {
    return consentStatusChanged_;
  }

  std::vector<Consent> GetConsents(ConsentType consentType) const override;
  ConsentStatus GetConsentStatus(const std::string& serviceId) const override;
  Utility::Task<ConsentViewResult> AskForConsentAsync(ConsentType consentType) override;
  Utility::Task<ConsentViewResult> OpenConsentManagementAsync() override;

  // The union of the types of the views that could be resolved.
  ConsentType supportedConsentTypes() const;

 protected:
  void InitializeService() override;
  void DeinitializeService() override;

 private:
  struct ConsentViewInfo {
    const TypeInfo* consentViewType = nullptr;
    ConsentType consentType = ConsentType::None;
    std::shared_ptr<IConsentView> CreateInstance() const;
    std::string ViewName() const;
  };

  void CreateViewsInfos();
  void AskForConsentAutomatically();
  void ApplyConsentChange(const std::vector<Consent>& consents);
  std::vector<ConsentViewInfo> viewInfos() const;

  std::vector<ConsentType> consentTypeValues_;
  std::shared_ptr<ConsentConfigNode> configNode_;

  mutable std::mutex mutex_;
  std::vector<Consent> consents_;  // by template identifier, in order of first arrival
  std::vector<ConsentViewInfo> consentViewInfos_;
  ConsentType supportedConsentTypes_ = ConsentType::None;

  engine::Event<ConsentType> consentChanged_;
  engine::Event<ConsentType, const std::optional<std::string>&, ConsentStatus> consentStatusChanged_;
};

}  // namespace Tessarin::Consent
