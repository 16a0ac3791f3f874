#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/android/bridge/java_object.h"
#include "platform/android/bridge/java_runtime.h"

namespace platform::android {

// A handle to a Java class, by dotted name: static calls and static field reads, with the
// overload chosen by the arguments' Java types (or named by signature). Opening a class that
// the Java side does not have throws java.lang.ClassNotFoundException. Copies share one
// handle; after `Dispose` any use throws JavaBridgeError. Safe to use from any thread.
class JavaClass {
 public:
  // Opens the class; one the runtime does not have throws java.lang.ClassNotFoundException.
  explicit JavaClass(std::string className);

  // A static call: a missing method throws java.lang.NoSuchMethodError, arguments or a result that
  // do not fit the named signature (or an ambiguous choice) JavaBridgeError.
  template <class R = void, class... A>
  R CallStatic(const JavaMethod& method, const A&... args) const {
    EnsureOpen("call " + method.name);
    JavaValue result =
        JavaRuntime::Get().CallStatic(className_, method, JavaType<R>::Descriptor(), {ToJava(args)...});
    if constexpr (!std::is_void_v<R>) return JavaType<R>::From(result);
  }

  // A static field read; a missing field throws java.lang.NoSuchFieldError.
  template <class R>
  R GetStaticField(const std::string& name) const {
    EnsureOpen("read field " + name);
    return JavaType<R>::From(JavaRuntime::Get().GetStaticField(className_, name, JavaType<R>::Descriptor()));
  }

  // A new object of this class, through the constructor that fits the arguments.
  template <class... A>
  JavaObject Create(const A&... args) const {
    EnsureOpen("construct");
    return JavaObject::Create(className_, args...);
  }

  // Releases the handle for every copy (a second Dispose does nothing); later uses throw.
  void Dispose();
  bool isDisposed() const;
  const std::string& className() const { return className_; }

 private:
  void EnsureOpen(const std::string& action) const;

  std::string className_;
  std::shared_ptr<std::atomic<bool>> disposed_;
};

}  // namespace platform::android
