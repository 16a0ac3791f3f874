#pragma once

#include <string>
#include <string_view>

#include "framework/core/config_node.h"
#include "framework/core/property_tree.h"

namespace Tessarin::Config {

// A node that keeps free-form data as JSON text.
class SerializedConfigNode : public ConfigNode {
 public:
  // The data tree; handing it out marks it changed, so it is written back before serializing.
  PropertyTree& GetGenericData();
  // The sub-tree at `path` of the data, made when missing and `create` is set.
  PropertyTree* GetGenericData(std::string_view path, bool create);

  void OnWillSerialize() const override;
  void OnDeserialization(const PropertyTree* source) override;

  // The data as JSON text, as last written or read (brought up to date by OnWillSerialize).
  const std::string& serializedGenericData() const { return serializedGenericData_; }

  template <class L>
  static void JsonFields(L& f) {
    f.template Base<ConfigNode>();
    f.Field("serializedGenericData", &SerializedConfigNode::serializedGenericData_);
  }

 private:
  mutable std::string serializedGenericData_;
  PropertyTree genericData_;
  mutable bool isDirty_ = false;
};

}  // namespace Tessarin::Config
