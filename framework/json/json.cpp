/*
 * Creates an object of a type known only at run time and fills it from a tree.
 */
#include "framework/json/json.h"

#include "framework/utility/errors.h"
#include "framework/utility/reflection_utility.h"

namespace Tessarin::Serialization::Json {

std::shared_ptr<void> DeserializeFromPropertyTree(const PropertyTree* tree, const TypeInfo* type) {
  if (!tree) throw ArgumentNullException("tree", "Property tree cannot be null");
  if (!type) throw ArgumentNullException("type", "Type cannot be null when deserializing object");
  // Checked before creation, so a type that cannot be filled is not constructed for nothing.
  if (!type->hasJsonMapping()) return nullptr;
  auto object = Utility::ReflectionUtility::CreateInstance(*type);
  if (object) type->ReadJson(*tree, object.get());
  return object;
}

}  // namespace Tessarin::Serialization::Json
