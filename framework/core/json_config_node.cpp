/*
 * Derives a node's key from its runtime class, so a subclass gets its own key without overriding
 * anything.
 */
#include "framework/core/json_config_node.h"

#include "framework/utility/reflection_utility.h"

namespace Tessarin::Config {

std::string JsonConfigNode::Key() const {
  const TypeInfo* type = Utility::ReflectionUtility::registry()->FindRuntimeType(*this);
  return type ? Utility::ReflectionUtility::StripAssemblyFullyQualifiedTypeName(type->fullName()) : std::string();
}

}  // namespace Tessarin::Config
