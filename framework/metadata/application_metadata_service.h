#pragma once

#include <memory>
#include <string>

#include "framework/core/core_service.h"
#include "framework/metadata/application_metadata_config_node.h"
#include "framework/metadata/i_application_metadata_service.h"

namespace Tessarin::Metadata {

// Reads the application identifier and the "core_applicationMetadata" node at its start; the
// links follow the device language of SystemLocaleProvider.
class ApplicationMetadataService final : public CoreService, public virtual IApplicationMetadataService {
 public:
  static constexpr const char* MobileLayoutParameter = "layout=mobile";

  const std::string& StoreApplicationIdentifier() const override { return applicationIdentifier_; }
  std::string GetPrivacyPolicyUrl(bool shouldGetMobileView = false) const override;
  std::string GetTermsOfServiceUrl(bool shouldGetMobileView = false) const override;

  // `url` with the mobile-layout parameter: after "?" when it has no query, else after "&",
  // before any fragment. An empty link stays empty.
  static std::string WithMobileLayout(const std::string& url);

 protected:
  void InitializeService() override;
  void DeinitializeService() override {}

 private:
  std::string ChooseLink(std::string LocalizedPrivacyPolicyUrls::*localized, const std::string& general,
                         bool shouldGetMobileView) const;

  std::shared_ptr<ApplicationMetadataConfigNode> configNode_ = std::make_shared<ApplicationMetadataConfigNode>();
  std::string applicationIdentifier_;
};

}  // namespace Tessarin::Metadata
