#pragma once

#include "framework/advertising_id/advertising_identifier_status.h"
#include "framework/core/config_node.h"
#include "framework/utility/guid_text.h"

namespace Tessarin::Advertisements {

// Editor runs only: the status an editor run reports, never written to the configuration.
class AdvertisementsConfigNode : public Config::ConfigNode {
 public:
  static constexpr const char* NodeKey = "ads";

  AdvertisingIdentifierStatus editorAdvertisementIdentifierStatus{Utility::NewGuidText(), std::nullopt, true};

  std::string Key() const override { return NodeKey; }

  template <class L>
  static void JsonFields(L& f) {
    f.template Base<Config::ConfigNode>();
    f.Field("editorAdvertisementIdentifierStatus", &AdvertisementsConfigNode::editorAdvertisementIdentifierStatus)
        .Exclude();
  }
};

}  // namespace Tessarin::Advertisements
