#pragma once

#include <string>

#include "engine/core/event.h"

namespace Tessarin {
class PropertyTree;
}

namespace Tessarin::Config {

// A typed configuration node: a plain object filled from the configuration sub-tree at its
// Key. Its field initial values are its defaults. When a patch changes its sub-tree, the live
// node gets the patched fields and is notified (OnContentExternallyUpdated, then
// UpdatedExternally).
class ConfigNode {
 public:
  virtual ~ConfigNode() = default;

  bool useThisConfig = true;
  bool isUpToDateWithConfig = true;
  engine::Event<> UpdatedExternally;

  // The external-update notification.
  virtual void NotifyUpdatedExternally() {
    OnContentExternallyUpdated();
    UpdatedExternally.Invoke();
  }
  virtual std::string Key() const = 0;
  virtual bool SupportsCache() const { return true; }
  virtual bool SupportsGoogleSheets() const { return false; }
  virtual void OnWillSerialize() const {}
  // After the node was filled from `source` (null: no data, the defaults stand).
  virtual void OnDeserialization(const PropertyTree* source) { (void)source; }
  virtual bool IsValid() const { return true; }
  virtual bool Validate() { return false; }
  virtual void OnOwnerContainerUpdated() {}
  virtual void OnContentExternallyUpdated() {}
  virtual bool WantsExternalUpdates() const { return true; }

  template <class L>
  static void JsonFields(L& f) {
    f.Field("useThisConfig", &ConfigNode::useThisConfig);
    f.Field("isUpToDateWithConfig", &ConfigNode::isUpToDateWithConfig);
  }
};

}  // namespace Tessarin::Config
