/*
 * Holds the configuration data behind the app's legal links and maps it to named JSON fields
 * through the JsonFields templates. A general pair of links sits beside a list of per-language
 * pairs, and UpgradeVersion rewrites one outdated endpoint value in place.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/core/config_node.h"
#include "framework/core/versioned_config_node.h"

namespace Tessarin::Metadata {

// The links of one device language.
struct LocalizedPrivacyPolicyUrls {
  // Compared without regard to case against the device's two-letter language name, so "DE" matches
  // "de" while "de-DE" does not.
  std::string isoLanguageCode;  // two letters
  std::string privacyPolicyUrl;
  std::string termsOfServiceUrl;

  // The JSON names are spelled out as text, so renaming a member leaves the stored format alone,
  // while changing a string breaks existing configurations.
  template <class L>
  static void JsonFields(L& f) {
    f.Field("isoLanguageCode", &LocalizedPrivacyPolicyUrls::isoLanguageCode);
    f.Field("privacyPolicyUrl", &LocalizedPrivacyPolicyUrls::privacyPolicyUrl);
    f.Field("termsOfServiceUrl", &LocalizedPrivacyPolicyUrls::termsOfServiceUrl);
  }
};

// The app's terms-of-service and privacy-policy links, optionally per device language. The
// fields the device does not use are never read from or written to the configuration.
class ApplicationMetadataConfigNode : public Config::ConfigNode, public Config::IVersionedConfigNode {
 public:
  // ApplicationMetadataService loads the node by this same constant, which keeps lookup and node
  // in step.
  static constexpr const char* NodeKey = "core_applicationMetadata";
  static constexpr const char* AttributionReportEndpoint = "https://attribution-report.tessarin.example/v2";
  static constexpr const char* FormerAttributionReportEndpoint = "https://attribution-report.tessarin.example/v1";

  int companyIndex = 0;
  std::string termsOfServiceUrl;
  std::string privacyPolicyUrl;
  std::vector<LocalizedPrivacyPolicyUrls> localizedUrls;
  // Starts at the current endpoint, so UpgradeVersion has nothing to do on a freshly built node.
  std::string advertisingAttributionReportEndpoint = AttributionReportEndpoint;
  std::string appStoreId;

  std::string Key() const override { return NodeKey; }

  // The former attribution-report endpoint becomes the current one.
  bool UpgradeVersion() override {
    // Only an exact match with the former address is replaced; a custom or empty value stays. The
    // result tells whether the node changed, so a second call returns false.
    if (advertisingAttributionReportEndpoint != FormerAttributionReportEndpoint) return false;
    advertisingAttributionReportEndpoint = AttributionReportEndpoint;
    return true;
  }

  template <class L>
  static void JsonFields(L& f) {
    f.template Base<Config::ConfigNode>();
    f.Field("companyIndex", &ApplicationMetadataConfigNode::companyIndex).Exclude();
    f.Field("termsOfServiceUrl", &ApplicationMetadataConfigNode::termsOfServiceUrl);
    f.Field("privacyPolicyUrl", &ApplicationMetadataConfigNode::privacyPolicyUrl);
    f.Field("localizedUrls", &ApplicationMetadataConfigNode::localizedUrls);
    f.Field("advertisingAttributionReportEndpoint", &ApplicationMetadataConfigNode::advertisingAttributionReportEndpoint)
        .Exclude();
    f.Field("appStoreId", &ApplicationMetadataConfigNode::appStoreId).Exclude();
  }
};

}  // namespace Tessarin::Metadata
