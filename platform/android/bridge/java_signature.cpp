/*
 * Converts between dotted class names and JVM type descriptors, and splits or builds method
 * signatures. ParseMethodSignature walks the parameter list one descriptor at a time with
 * DescriptorLength, which also measures the return type. It throws on malformed text, while
 * ClassNameOf answers with an empty string and JoinMethodSignature concatenates its input
 * unchecked.
 */
#include "platform/android/bridge/java_signature.h"

#include <algorithm>

#include "platform/android/bridge/java_exception.h"

namespace platform::android {

namespace {

// V is absent, so void is refused as a parameter or array element; ParseMethodSignature accepts it
// separately as a return type.
constexpr std::string_view kPrimitives = "ZBCSIJFD";

// Length of the one type descriptor at the front of `text`, 0 when there is none.
std::size_t DescriptorLength(std::string_view text) {
  // Text after the descriptor is ignored: "[[I)V" gives 3, and "Ljava/lang/String;I)V" gives 18,
  // semicolon included.
  std::size_t dims = 0;
  while (dims < text.size() && text[dims] == '[') ++dims;
  if (dims == text.size()) return 0;
  const char head = text[dims];
  if (kPrimitives.find(head) != std::string_view::npos) return dims + 1;
  if (head != 'L') return 0;
  const std::size_t end = text.find(';', dims);
  if (end == std::string_view::npos || end == dims + 1) return 0;
  return end + 1;
}

}  // namespace

std::string DescriptorOf(std::string_view className) {
  std::string descriptor = "L";
  descriptor += className;
  std::replace(descriptor.begin(), descriptor.end(), '.', '/');
  descriptor += ';';
  return descriptor;
}

std::string ClassNameOf(std::string_view descriptor) {
  if (descriptor.size() < 3 || descriptor.front() != 'L' || descriptor.back() != ';') return {};
  std::string name(descriptor.substr(1, descriptor.size() - 2));
  std::replace(name.begin(), name.end(), '/', '.');
  return name;
}

bool IsReferenceDescriptor(std::string_view descriptor) {
  return !descriptor.empty() && (descriptor.front() == 'L' || descriptor.front() == '[');
}

MethodSignature ParseMethodSignature(std::string_view signature) {
  const auto malformed = [&] { return JavaBridgeError("malformed Java method signature \"" + std::string(signature) + "\""); };
  if (signature.empty() || signature.front() != '(') throw malformed();
  MethodSignature parsed;
  std::string_view rest = signature.substr(1);
  while (!rest.empty() && rest.front() != ')') {
    const std::size_t length = DescriptorLength(rest);
    // A zero length must end the parse, since removing nothing from the front would loop forever.
    if (length == 0) throw malformed();
    parsed.parameters.emplace_back(rest.substr(0, length));
    rest.remove_prefix(length);
  }
  if (rest.empty()) throw malformed();
  rest.remove_prefix(1);
  // The return type must use up the remaining text, so "()II" is refused. The emptiness test below
  // is needed because an empty rest has length 0, which equals its size.
  if (rest == "V") {
    parsed.returnType = "V";
  } else if (DescriptorLength(rest) == rest.size() && !rest.empty()) {
    parsed.returnType = std::string(rest);
  } else {
    throw malformed();
  }
  return parsed;
}

std::string JoinMethodSignature(const std::vector<std::string>& parameters, std::string_view returnType) {
  std::string signature = "(";
  for (const std::string& p : parameters) signature += p;
  signature += ')';
  signature += returnType;
  return signature;
}

}  // namespace platform::android
