#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/android/bridge/java_runtime.h"
#include "platform/android/bridge/java_value.h"

namespace platform::android {

// A handle to a Java object: instance calls and field reads, with the overload chosen by the
// arguments' Java types (or named by signature). Copies of a handle share one reference;
// `Dispose` releases it for all of them, after which any use throws JavaBridgeError. A handle
// that was made from a null reference reads as null. Safe to use from any thread.
class JavaObject {
 public:
  JavaObject() = default;
  // A handle to `instance` that counts as an open reference; null gives a null handle.
  explicit JavaObject(std::shared_ptr<JavaInstance> instance);

  // A new object of `className`, through the constructor that fits the arguments.
  template <class... A>
  static JavaObject Create(const std::string& className, const A&... args) {
    return JavaObject(JavaRuntime::Get().Construct(className, {ToJava(args)...}));
  }

  // An instance call (JavaBridgeError on a null or disposed handle; otherwise as JavaClass's
  // CallStatic).
  template <class R = void, class... A>
  R Call(const JavaMethod& method, const A&... args) const {
    JavaValue result = JavaRuntime::Get().CallMethod(Target("call " + method.name), method,
                                                     JavaType<R>::Descriptor(), {ToJava(args)...});
    if constexpr (!std::is_void_v<R>) return JavaType<R>::From(result);
  }

  // A field read; a missing field throws java.lang.NoSuchFieldError.
  template <class R>
  R GetField(const std::string& name) const {
    return JavaType<R>::From(JavaRuntime::Get().GetField(Target("read field " + name), name, JavaType<R>::Descriptor()));
  }

  // Releases the reference; a second Dispose does nothing.
  void Dispose();
  // Whether any copy has been disposed.
  bool isDisposed() const;
  // A null reference (never true after Dispose, which is reported as such).
  bool isNull() const;
  // True for a live, non-null reference.
  explicit operator bool() const { return !isNull() && !isDisposed(); }
  // The object's class; JavaBridgeError once disposed.
  std::string className() const;
  // The Java object itself (null for a null reference); JavaBridgeError once disposed.
  std::shared_ptr<JavaInstance> instance() const;

 private:
  struct Reference {
    std::mutex mutex;
    std::shared_ptr<JavaInstance> instance;
    std::string className;
    bool disposed = false;
  };

  // The object to call; JavaBridgeError for a null or disposed handle.
  std::shared_ptr<JavaInstance> Target(const std::string& action) const;

  std::shared_ptr<Reference> reference_;
};

template <>
struct JavaType<JavaObject> {
  // Any reference type may be read as a JavaObject.
  static std::string Descriptor() { return "Ljava/lang/Object;"; }
  static JavaValue To(const JavaObject& object) { return JavaValue::Object(object.instance()); }
  static JavaObject From(const JavaValue& value) { return JavaObject(value.instance()); }
};

}  // namespace platform::android
