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
  // The key of the node's sub-tree in the configuration.
  virtual std::string Key() const = 0;
  // Declared by node classes for the configuration tools; nothing at run time reads them.
  virtual bool SupportsCache() const { return true; }
  virtual bool SupportsGoogleSheets() const { return false; }
  // Called by the JSON mapper just before the node is written, to bring derived fields up to date.
  virtual void OnWillSerialize() const {}
  // After the node was filled from `source` (null: no data, the defaults stand).
  virtual void OnDeserialization(const PropertyTree* source) { (void)source; }
  // Validation hooks for the configuration tools; nothing at run time calls them.
  virtual bool IsValid() const { return true; }
  virtual bool Validate() { return false; }
  // Called by Config whenever its tree changed (OnOwnerContainerUpdated) and, before
  // UpdatedExternally, when a patch changed this node (OnContentExternallyUpdated).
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
