#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "platform/android/bridge/java_instance.h"
#include "platform/android/bridge/java_value.h"

namespace platform::android {

// A C++ object that implements a Java interface, named by its dotted name. The Java side calls
// its methods by name, with their Java arguments, on the Java side's own thread. Proxies are
// passed to Java as std::shared_ptr; Java keeps the proxy alive for as long as it holds it.
class JavaProxy {
 public:
  explicit JavaProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
  virtual ~JavaProxy() = default;
  JavaProxy(const JavaProxy&) = delete;
  JavaProxy& operator=(const JavaProxy&) = delete;

  // The dotted name of the Java interface it implements.
  const std::string& interfaceName() const { return interfaceName_; }

  // Called by Java. Subclasses dispatch on the method name and hand the names they do not
  // implement to this base, which throws java.lang.NoSuchMethodError.
  virtual JavaValue Invoke(const std::string& methodName, const JavaArgs& args);

 private:
  std::string interfaceName_;
};

// The Java object that stands for a proxy: its class is the proxy's interface.
class ProxyInstance final : public JavaInstance {
 public:
  explicit ProxyInstance(std::shared_ptr<JavaProxy> proxy)
      : JavaInstance(proxy->interfaceName()), proxy_(std::move(proxy)) {}
  // The C++ object Java's calls reach.
  const std::shared_ptr<JavaProxy>& proxy() const { return proxy_; }

 private:
  std::shared_ptr<JavaProxy> proxy_;
};

// A proxy passed to Java as an object of its interface; a null pointer as a null reference.
template <class P>
struct JavaType<std::shared_ptr<P>, std::enable_if_t<std::is_base_of_v<JavaProxy, P>>> {
  static JavaValue To(const std::shared_ptr<P>& proxy) {
    if (!proxy) return JavaValue::Null();
    return JavaValue::Object(std::make_shared<ProxyInstance>(proxy));
  }
};

}  // namespace platform::android
