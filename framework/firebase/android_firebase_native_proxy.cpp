/*
 * Passes the app-instance identifier from Java to the analytics object if that still exists; a
 * call with another name, argument count or argument type goes to the base class.
 */
#include "framework/firebase/android_firebase_native_proxy.h"

namespace Tessarin::Firebase {

using platform::android::JavaValue;

JavaValue AndroidFirebaseNativeProxy::Invoke(const std::string& methodName, const platform::android::JavaArgs& args) {
  if (methodName != "AppInstanceIdReceived" || args.size() != 1 || args[0].kind() != JavaValue::Kind::String) {
    return JavaProxy::Invoke(methodName, args);
  }
  if (auto firebase = firebase_.lock()) firebase->SetAppInstanceId(args[0].stringValue());
  return {};
}

}  // namespace Tessarin::Firebase
