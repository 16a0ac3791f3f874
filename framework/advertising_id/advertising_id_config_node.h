/*
 * Declares the configuration section with the key "advertising_id". JsonFields ties each member to
 * its JSON name, so a new setting has to be listed there as well as declared.
 */
#pragma once

#include <string>

#include "framework/consent/consent_type.h"
#include "framework/core/config_node.h"
#include "framework/utility/guid_text.h"

namespace Tessarin::AdvertisingId {

// Values for editor runs; the device reads none of them.
class AdvertisingIdConfigNode : public Config::ConfigNode {
 public:
  static constexpr const char* NodeKey = "advertising_id";

  bool maskAdvertisingIdConsentValueWhenNotRequired = true;
  Consent::ConsentStatus editorAdvertisingIdConsentStatus = Consent::ConsentStatus::Granted;
  // Generated per node, so two nodes built in the same run hold different identifiers.
  std::string editorAdvertisingId = Utility::NewGuidText();  // never written to the configuration

  std::string Key() const override { return NodeKey; }

  template <class L>
  static void JsonFields(L& f) {
    f.template Base<Config::ConfigNode>();
    // These strings are the stored names: renaming one cuts it off from values saved under the old
    // name.
    f.Field("maskAdvertisingIdConsentValueWhenNotRequired",
            &AdvertisingIdConfigNode::maskAdvertisingIdConsentValueWhenNotRequired);
    f.Field("editorAdvertisingIdConsentStatus", &AdvertisingIdConfigNode::editorAdvertisingIdConsentStatus);
    f.Field("editorAdvertisingId", &AdvertisingIdConfigNode::editorAdvertisingId).Exclude();
  }
};

}  // namespace Tessarin::AdvertisingId
