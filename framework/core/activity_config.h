#pragma once

#include <string>

#include "framework/core/config_node.h"

namespace Tessarin::Config {

// The state key the activity service keeps its state under.
class ActivityConfig : public ConfigNode {
 public:
  static constexpr const char* NodeKey = "activityConfig";
  static constexpr const char* FileName = "Activity Config Node";

  std::string activityStateKey = "activity";

  std::string Key() const override { return NodeKey; }

  template <class L>
  static void JsonFields(L& f) {
    f.template Base<ConfigNode>();
    f.Field("activityStateKey", &ActivityConfig::activityStateKey);
  }
};

}  // namespace Tessarin::Config
