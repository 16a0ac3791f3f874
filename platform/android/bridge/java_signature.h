#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::android {

// Java type descriptors and method signatures, as the JVM writes them:
// "I", "Ljava/lang/String;", "[J", "(Ljava/lang/String;I)V".

// "java.util.List" -> "Ljava/util/List;"
std::string DescriptorOf(std::string_view className);
// "Ljava/util/List;" -> "java.util.List"; empty for a primitive or array descriptor.
std::string ClassNameOf(std::string_view descriptor);
// Objects and arrays.
bool IsReferenceDescriptor(std::string_view descriptor);

struct MethodSignature {
  std::vector<std::string> parameters;
  std::string returnType;
};

// Throws JavaBridgeError for text that is not a method signature.
MethodSignature ParseMethodSignature(std::string_view signature);
std::string JoinMethodSignature(const std::vector<std::string>& parameters, std::string_view returnType);

}  // namespace platform::android
