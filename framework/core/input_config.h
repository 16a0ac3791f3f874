#pragma once

#include "framework/core/config_node.h"

namespace Tessarin::Config {

// Whether the input service makes the engine's event system.
class InputConfig : public ConfigNode {
 public:
  static constexpr const char* NodeKey = "inputConfig";
  static constexpr const char* FileName = "Input Config Node";

  bool createEventSystem = true;

  std::string Key() const override { return NodeKey; }

  template <class L>
  static void JsonFields(L& f) {
    f.template Base<ConfigNode>();
    f.Field("createEventSystem", &InputConfig::createEventSystem);
  }
};

}  // namespace Tessarin::Config
