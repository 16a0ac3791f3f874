#pragma once

#include "framework/core/config_node.h"

namespace Tessarin::Config {

// Whether broken invariants are thrown or only logged (see Exceptions).
class DiagnosticsConfig : public ConfigNode {
 public:
  static constexpr const char* NodeKey = "diagnostics";
  static constexpr const char* FileName = "Diagnostics Config Node";

  bool throwExceptions = true;

  std::string Key() const override { return NodeKey; }

  template <class L>
  static void JsonFields(L& f) {
    f.template Base<ConfigNode>();
    f.Field("throwExceptions", &DiagnosticsConfig::throwExceptions);
  }
};

}  // namespace Tessarin::Config
