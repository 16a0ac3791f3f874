#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/android/bridge/java_exception.h"
#include "platform/android/bridge/java_value.h"

namespace platform::android {

// A Java class (or interface) of the runtime behind the bridge: its place in the type
// hierarchy and its constructors, methods and fields, each with its JVM signature and a C++
// body. The simulated device builds one for every Java class the system calls.
class JavaClassDefinition {
 public:
  using StaticBody = std::function<JavaValue(const JavaArgs&)>;
  using InstanceBody = std::function<JavaValue(JavaInstance& self, const JavaArgs&)>;
  using ConstructorBody = std::function<std::shared_ptr<JavaInstance>(const JavaArgs&)>;
  using StaticFieldRead = std::function<JavaValue()>;
  using FieldRead = std::function<JavaValue(JavaInstance& self)>;

  struct Method {
    std::string name;       // "<init>" for a constructor
    std::string signature;  // "(Ljava/lang/String;I)V"
    std::vector<std::string> parameters;
    std::string returnType;
    bool isStatic = false;
    StaticBody staticBody;
    InstanceBody instanceBody;
    ConstructorBody constructorBody;
  };

  struct Field {
    std::string name;
    std::string type;  // descriptor
    bool isStatic = false;
    StaticFieldRead staticRead;
    FieldRead read;
  };

  // A class; `superclass` is empty only for java.lang.Object.
  explicit JavaClassDefinition(std::string name, std::string superclass = "java.lang.Object",
                               std::vector<std::string> interfaces = {});
  // An interface extending `superinterfaces`.
  static JavaClassDefinition Interface(std::string name, std::vector<std::string> superinterfaces = {});

  // Each returns the definition for chaining; a malformed signature, a method declared twice or a
  // constructor not returning V throws JavaBridgeError. Fields are not checked.
  JavaClassDefinition& AddConstructor(std::string signature, ConstructorBody body);
  JavaClassDefinition& AddStaticMethod(std::string name, std::string signature, StaticBody body);
  JavaClassDefinition& AddMethod(std::string name, std::string signature, InstanceBody body);
  JavaClassDefinition& AddStaticField(std::string name, std::string type, StaticFieldRead read);
  JavaClassDefinition& AddField(std::string name, std::string type, FieldRead read);

  // An instance method whose body works on the object's own C++ type.
  template <class Self, class Body>
  JavaClassDefinition& AddMethodOf(std::string name, std::string signature, Body body) {
    return AddMethod(std::move(name), std::move(signature),
                     [body = std::move(body)](JavaInstance& self, const JavaArgs& args) -> JavaValue {
                       return body(Cast<Self>(self), args);
                     });
  }
  // A field read that works on the object's own C++ type; both throw JavaBridgeError when called
  // on an object of another C++ type.
  template <class Self, class Read>
  JavaClassDefinition& AddFieldOf(std::string name, std::string type, Read read) {
    return AddField(std::move(name), std::move(type),
                    [read = std::move(read)](JavaInstance& self) -> JavaValue { return read(Cast<Self>(self)); });
  }

  // What the runtime resolves calls and fields against.
  const std::string& name() const { return name_; }
  const std::string& superclass() const { return superclass_; }
  const std::vector<std::string>& interfaces() const { return interfaces_; }
  bool isInterface() const { return isInterface_; }
  const std::vector<Method>& methods() const { return methods_; }
  const std::vector<Field>& fields() const { return fields_; }

 private:
  template <class Self>
  static Self& Cast(JavaInstance& self) {
    auto* typed = dynamic_cast<Self*>(&self);
    if (!typed) throw JavaBridgeError("Java object of class " + self.className() + " has an unexpected C++ type");
    return *typed;
  }

  Method& Declare(std::string name, std::string signature, bool isStatic);

  std::string name_;
  std::string superclass_;
  std::vector<std::string> interfaces_;
  bool isInterface_ = false;
  std::vector<Method> methods_;
  std::vector<Field> fields_;
};

}  // namespace platform::android
