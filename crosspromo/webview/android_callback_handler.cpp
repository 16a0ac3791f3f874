/*
 * Carries events from Java into a C++ callback. Invoke checks the method and its arguments,
 * unwraps the strings and hands them to OnAdEventReceived, which runs the stored callback on the
 * calling thread. A proxy made by OnMainThread stores a callback that moves the event to the main
 * thread first.
 */
#include "crosspromo/webview/android_callback_handler.h"

#include "framework/utility/thread_utility.h"

namespace Tessarin::CrossPromo {

namespace {

using platform::android::JavaValue;

bool IsString(const JavaValue& value) { return value.kind() == JavaValue::Kind::String; }

}  // namespace

AndroidCallbackHandler::AndroidCallbackHandler(Callback callback)
    : JavaProxy(ListenerInterface), callback_(std::move(callback)) {}

std::shared_ptr<AndroidCallbackHandler> AndroidCallbackHandler::OnMainThread(Callback handler) {
  return std::make_shared<AndroidCallbackHandler>(
      [handler = std::move(handler)](const std::string& adId, const std::string& eventId, const std::string& data) {
        // The closure copies the three strings, since the references belong to a Java call that
        // may have returned before the main thread runs it.
        Utility::ThreadUtility::ExecuteOnMainThread([handler, adId, eventId, data] { handler(adId, eventId, data); });
      });
}

void AndroidCallbackHandler::OnAdEventReceived(const std::string& adId, const std::string& eventId,
                                               const std::string& data) const {
  // Calling an empty std::function would throw, so without a callback the event is dropped.
  if (callback_) callback_(adId, eventId, data);
}

JavaValue AndroidCallbackHandler::Invoke(const std::string& methodName, const platform::android::JavaArgs& args) {
  // The count is tested before any argument is indexed, so a short list goes to the base class
  // instead of being read past its end.
  if (methodName != EventMethod || args.size() != 3 || !IsString(args[0]) || !IsString(args[1]) || !IsString(args[2])) {
    return JavaProxy::Invoke(methodName, args);
  }
  const auto text = [](const JavaValue& value) { return value.stringValue().value_or(std::string()); };
  OnAdEventReceived(text(args[0]), text(args[1]), text(args[2]));
  return {};
}

}  // namespace Tessarin::CrossPromo
