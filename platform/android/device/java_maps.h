#pragma once

#include <vector>

#include "platform/android/bridge/java_class_definition.h"

namespace platform::android {

inline constexpr const char* kHashMapClass = "java.util.HashMap";

// "java.util.HashMap" ("put", "get", "size"; keys compare as Java's equals does for strings,
// by identity for other objects) and the boxes of the primitives it holds:
// "java.lang.Boolean", "Integer", "Long", "Float" and "Double", each made from its primitive
// and read back with its "...Value" method.
class JavaMaps {
 public:
  // The Java classes above, for SimulatedDevice to register at its set-up.
  std::vector<JavaClassDefinition> Definitions();
};

}  // namespace platform::android
