/*
 * Lets the configuration choose the name of the remote parameter, through one text field that has
 * a default.
 */
#pragma once

#include <string>

#include "framework/core/config_node.h"

namespace Tessarin::Config {

// The remote parameter that holds the framework configuration patch.
class PluginsRemoteHandlerConfig : public ConfigNode {
 public:
  static constexpr const char* NodeKey = "PluginsRemoteHandlerConfig";
  static constexpr const char* FileName = "Plugins Remote Handler Config Node";

  std::string coreDiffKey = "CORE_CONFIG_DIFF";

  std::string Key() const override { return NodeKey; }

  template <class L>
  static void JsonFields(L& f) {
    f.template Base<ConfigNode>();
    // The JSON name is separate text, so renaming the member alone leaves stored configuration
    // readable.
    f.Field("coreDiffKey", &PluginsRemoteHandlerConfig::coreDiffKey);
  }
};

}  // namespace Tessarin::Config
