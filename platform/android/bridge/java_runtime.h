#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/android/bridge/java_class_definition.h"
#include "platform/android/bridge/java_value.h"

namespace platform::android {

// A method named for a call: by name alone (the overload is chosen from the arguments' Java
// types), or by name and JVM signature.
struct JavaMethod {
  // By name alone, or with the JVM signature that picks the overload.
  JavaMethod(const char* methodName) : name(methodName) {}
  JavaMethod(std::string methodName) : name(std::move(methodName)) {}
  JavaMethod(std::string methodName, std::string methodSignature)
      : name(std::move(methodName)), signature(std::move(methodSignature)) {}

  std::string name;
  std::string signature;  // empty: chosen from the arguments
};

// One call that reached the Java side, as the runtime records it.
struct JavaCall {
  enum class Kind { Static, Instance, Constructor, StaticField, Field };

  Kind kind = Kind::Static;
  std::string className;  // the class called; for instance calls and fields, the object's class
  std::string member;     // method or field name; "<init>" for a constructor
  std::string signature;  // the chosen method's signature, or the field's type descriptor
  JavaArgs arguments;
  std::thread::id thread;
};

// The Java side of the bridge in this process: the registered classes, overload choice by
// JVM signature, the record of every call and the Java exceptions scripted for calls.
// Safe to use from any thread; bodies run without any lock of the runtime held.
class JavaRuntime {
 public:
  // The process's one runtime, made at first use.
  static JavaRuntime& Get();

  // The runtime's own classes (java.lang.Object, String, Throwable, Exception,
  // android.os.Bundle, java.util.List, java.util.ArrayList) are always there.
  // Registering a name twice throws JavaBridgeError; unregistering an unknown name does nothing.
  void Register(JavaClassDefinition definition);
  void Unregister(const std::string& className);
  bool HasClass(const std::string& className) const;

  // Whether a value of type `from` may be passed where `to` is declared (descriptors).
  bool IsAssignable(std::string_view from, std::string_view to) const;

  // Calls, construction through the constructor that fits, and field reads. `returnType` is the
  // descriptor the caller wants: empty for any, "V" to discard the result,
  // "Ljava/lang/Object;" for any reference; a reference type may be a subtype of the declared one.
  // Each records the call, then throws a due scripted exception, java.lang.ClassNotFoundException,
  // NoSuchMethodError or NoSuchFieldError, or JavaBridgeError (null object, ambiguous overload,
  // arguments that do not fit a named signature, constructing an interface).
  JavaValue CallStatic(const std::string& className, const JavaMethod& method, std::string_view returnType,
                       JavaArgs args);
  JavaValue CallMethod(const std::shared_ptr<JavaInstance>& self, const JavaMethod& method,
                       std::string_view returnType, JavaArgs args);
  std::shared_ptr<JavaInstance> Construct(const std::string& className, JavaArgs args);
  JavaValue GetStaticField(const std::string& className, const std::string& name, std::string_view type);
  JavaValue GetField(const std::shared_ptr<JavaInstance>& self, const std::string& name, std::string_view type);

  // A copy of the record of calls, oldest first, and its reset (for tests).
  std::vector<JavaCall> calls() const;
  void ClearCalls();

  // The next `times` calls (-1: every call) of `member` on `className`, after `skip` calls
  // that go through, throw `exceptionClass` with `message`. The call is still recorded.
  void ThrowOnCall(std::string className, std::string member, std::string exceptionClass, std::string message,
                   int times = 1, int skip = 0);
  // Drops every scripted exception that is still due.
  void ClearScriptedThrows();

 private:
  JavaRuntime();

  struct ScriptedThrow {
    std::string className;
    std::string member;
    std::string exceptionClass;
    std::string message;
    int times;
    int skip;
  };

  using Definition = std::shared_ptr<const JavaClassDefinition>;

  Definition Require(const std::string& className) const;
  // The class and its superclasses, nearest first.
  std::vector<Definition> Chain(const std::string& className) const;
  bool IsSubclass(const std::string& from, const std::string& to) const;
  bool Fits(const JavaValue& argument, const std::string& parameter) const;
  bool ReturnFits(const std::string& declared, std::string_view requested) const;
  const JavaClassDefinition::Method& Resolve(const std::vector<Definition>& chain, const JavaMethod& method,
                                             bool isStatic, std::string_view returnType, const JavaArgs& args) const;
  const JavaClassDefinition::Field& ResolveField(const std::vector<Definition>& chain, const std::string& name,
                                                 bool isStatic, std::string_view type) const;
  // Records the call, then throws when a scripted exception is due.
  void Enter(JavaCall call);

  mutable std::shared_mutex classesMutex_;
  std::map<std::string, Definition, std::less<>> classes_;

  mutable std::mutex recordMutex_;
  std::vector<JavaCall> calls_;
  std::vector<ScriptedThrow> throws_;
};

}  // namespace platform::android
