#include "framework/core/serialized_config_node.h"

#include "framework/json/invalid_json_format_exception.h"
#include "framework/json/json_parser.h"
#include "framework/json/json_writer.h"
#include "framework/logging/log.h"

namespace Tessarin::Config {

PropertyTree& SerializedConfigNode::GetGenericData() {
  isDirty_ = true;
  return genericData_;
}

PropertyTree* SerializedConfigNode::GetGenericData(std::string_view path, bool create) {
  PropertyTree* level = &GetGenericData();
  for (std::string_view rest = path; !rest.empty();) {
    const auto slash = rest.find('/');
    const std::string_view head = rest.substr(0, slash);
    PropertyTree* next = level->propertyTrees().Find(head);
    if (!next) {
      if (!create || level->properties().Contains(head)) return nullptr;
      next = &level->PutPropertyTree(head);
    }
    level = next;
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  return level;
}

void SerializedConfigNode::OnWillSerialize() const {
  if (!isDirty_) return;
  serializedGenericData_ = Serialization::Json::GetJsonFromPropertyTree(genericData_);
  isDirty_ = false;
}

void SerializedConfigNode::OnDeserialization(const PropertyTree*) {
  if (serializedGenericData_.empty()) {
    genericData_ = PropertyTree();
    return;
  }
  try {
    genericData_ = Serialization::Json::ParseJsonToPropertyTree(serializedGenericData_);
  } catch (const Serialization::Json::InvalidJsonFormatException& error) {
    Log::ErrorFormat("The serialized data of config node {0} does not parse: {1}", Key(), error.what());
    genericData_ = PropertyTree();
  }
  // This also runs after a failed parse, so the unreadable text is kept until somebody asks for
  // the tree.
  isDirty_ = false;
}

}  // namespace Tessarin::Config
