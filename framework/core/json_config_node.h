#pragma once

#include <string>

#include "engine/core/event.h"

namespace Tessarin::Config {

// A configuration node whose key is its class's registered full type name.
class JsonConfigNode {
 public:
  virtual ~JsonConfigNode() = default;

  engine::Event<> UpdatedExternally;

  // Called by Config after a patch gave the node new fields; raises UpdatedExternally.
  virtual void NotifyUpdatedExternally() { UpdatedExternally.Invoke(); }
  // False keeps the node as it is when patches arrive (no refresh, no notification).
  virtual bool WantsExternalUpdates() const { return true; }
  // The registered full type name of this object's class (empty when it is not registered).
  std::string Key() const;

  template <class L>
  static void JsonFields(L&) {}
};

}  // namespace Tessarin::Config
