/*
 * Ends a proxy's dispatch: a method name passed on to the base becomes a Java exception naming the
 * interface and method.
 */
#include "platform/android/bridge/java_proxy.h"

#include "platform/android/bridge/java_exception.h"

namespace platform::android {

JavaValue JavaProxy::Invoke(const std::string& methodName, const JavaArgs&) {
  throw JavaException(kNoSuchMethodError, interfaceName_ + "." + methodName + " is not implemented by the proxy");
}

}  // namespace platform::android
