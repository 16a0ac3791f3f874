/*
 * Builds the description of a Java class that the runtime searches when it resolves a member.
 * Constructors and methods go through Declare, which parses the signature and refuses a repeated
 * one; the Add method then attaches the one body that suits the member. Fields are stored as
 * given, without that check.
 */
#include "platform/android/bridge/java_class_definition.h"

#include <utility>

#include "platform/android/bridge/java_signature.h"

namespace platform::android {

JavaClassDefinition::JavaClassDefinition(std::string name, std::string superclass, std::vector<std::string> interfaces)
    : name_(std::move(name)), superclass_(std::move(superclass)), interfaces_(std::move(interfaces)) {}

JavaClassDefinition JavaClassDefinition::Interface(std::string name, std::vector<std::string> superinterfaces) {
  JavaClassDefinition definition(std::move(name), "java.lang.Object", std::move(superinterfaces));
  definition.isInterface_ = true;
  return definition;
}

JavaClassDefinition::Method& JavaClassDefinition::Declare(std::string name, std::string signature, bool isStatic) {
  MethodSignature parsed = ParseMethodSignature(signature);
  for (const Method& m : methods_) {
    if (m.name == name && m.signature == signature) {
      throw JavaBridgeError("method " + name_ + "." + name + signature + " declared twice");
    }
  }
  // The returned reference points into `methods_` and holds only until the next Declare grows the
  // vector, so callers set the body at once.
  Method& method = methods_.emplace_back();
  method.name = std::move(name);
  method.signature = std::move(signature);
  method.parameters = std::move(parsed.parameters);
  method.returnType = std::move(parsed.returnType);
  method.isStatic = isStatic;
  return method;
}

JavaClassDefinition& JavaClassDefinition::AddConstructor(std::string signature, ConstructorBody body) {
  // A constructor is stored as a non-static method named <init>, which is what the runtime looks
  // up when it constructs an object.
  Method& method = Declare("<init>", std::move(signature), false);
  if (method.returnType != "V") throw JavaBridgeError("a constructor of " + name_ + " must return V");
  method.constructorBody = std::move(body);
  return *this;
}

JavaClassDefinition& JavaClassDefinition::AddStaticMethod(std::string name, std::string signature, StaticBody body) {
  Declare(std::move(name), std::move(signature), true).staticBody = std::move(body);
  return *this;
}

JavaClassDefinition& JavaClassDefinition::AddMethod(std::string name, std::string signature, InstanceBody body) {
  Declare(std::move(name), std::move(signature), false).instanceBody = std::move(body);
  return *this;
}

JavaClassDefinition& JavaClassDefinition::AddStaticField(std::string name, std::string type, StaticFieldRead read) {
  // Only the reader that goes with `isStatic` is set; the other stays null.
  fields_.push_back(Field{std::move(name), std::move(type), true, std::move(read), nullptr});
  return *this;
}

JavaClassDefinition& JavaClassDefinition::AddField(std::string name, std::string type, FieldRead read) {
  fields_.push_back(Field{std::move(name), std::move(type), false, nullptr, std::move(read)});
  return *this;
}

}  // namespace platform::android
