#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/property_tree.h"
#include "framework/json/invalid_json_format_exception.h"
#include "framework/json/json_parser.h"
#include "framework/json/json_writer.h"
#include "framework/json/object_mapper.h"
#include "framework/utility/errors.h"
#include "framework/utility/type_registry.h"

// The framework's JSON serializer: text <-> property tree <-> object.
namespace Tessarin::Serialization::Json {

// The tree of a JSON text (InvalidJsonFormatException when it is not JSON).
inline PropertyTree GetPropertyTreeFromJson(std::string_view text) { return ParseJsonToPropertyTree(text); }

template <class T>
PropertyTree SerializeToPropertyTree(const T& object) {
  PropertyTree tree;
  WriteObject(object, tree);
  return tree;
}

template <class T>
std::string SerializeToString(const T& object) {
  return GetJsonFromPropertyTree(SerializeToPropertyTree(object));
}

// A new T filled from the tree.
template <class T>
T DeserializeFromPropertyTree(const PropertyTree& tree) {
  T object{};
  FillObject(object, tree);
  return object;
}

template <class T>
T DeserializeFromString(std::string_view text) {
  return DeserializeFromPropertyTree<T>(GetPropertyTreeFromJson(text));
}

// A new instance of a registered type filled from the tree, pointing at the whole object.
// A missing tree or type is an ArgumentNullException; a type without a parameterless
// constructor or a JSON mapping gives null.
std::shared_ptr<void> DeserializeFromPropertyTree(const PropertyTree* tree, const TypeInfo* type);

// Former names of the same operations.
inline PropertyTree GetContainerFromJson(std::string_view text) { return GetPropertyTreeFromJson(text); }
inline std::string GetJsonFromContainer(const PropertyTree& tree) { return GetJsonFromPropertyTree(tree); }
template <class T>
PropertyTree SerializeToContainer(const T& object) {
  return SerializeToPropertyTree(object);
}
template <class T>
T DeserializeFromContainer(const PropertyTree& tree) {
  return DeserializeFromPropertyTree<T>(tree);
}

}  // namespace Tessarin::Serialization::Json
