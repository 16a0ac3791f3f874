#pragma once

#include <string>
#include <vector>

#include "framework/consent/consent_type.h"
#include "framework/core/config_node.h"

namespace Tessarin::Consent {

// Which view asks for which consent types, and whether they are asked for at start.
struct ConsentTypeViewConfiguration {
  ConsentType consentType = ConsentType::None;
  std::string consentViewTypeName;  // full type name of an IConsentView
  bool askForConsentAutomatically = false;

  template <class L>
  static void JsonFields(L& f) {
    f.Field("consentType", &ConsentTypeViewConfiguration::consentType);
    f.Field("consentViewTypeName", &ConsentTypeViewConfiguration::consentViewTypeName);
    f.Field("askForConsentAutomatically", &ConsentTypeViewConfiguration::askForConsentAutomatically);
  }
};

class ConsentConfigNode : public Config::ConfigNode {
 public:
  static constexpr const char* NodeKey = "consent";

  std::vector<ConsentTypeViewConfiguration> consentTypeViewConfigurations;

  std::string Key() const override { return NodeKey; }

  template <class L>
  static void JsonFields(L& f) {
    f.template Base<Config::ConfigNode>();
    f.Field("consentTypeViewConfigurations", &ConsentConfigNode::consentTypeViewConfigurations);
  }
};

}  // namespace Tessarin::Consent
