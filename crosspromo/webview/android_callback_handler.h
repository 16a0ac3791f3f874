#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/android/bridge/java_proxy.h"

namespace Tessarin::CrossPromo {

// The listener the publisher's Java web-view classes report their events to: a proxy of
// "com.quorvan.crosspromotion.WebViewAdEventListener", whose one method
// OnAdEventReceived(String adId, String eventId, String data) Java calls on a thread of its
// own. The proxy holds one callback and passes each event to it; a null String arrives as
// an empty text. Every web-view unit (and the more-games page) makes a new proxy per show.
class AndroidCallbackHandler final : public platform::android::JavaProxy {
 public:
  static constexpr const char* ListenerInterface = "com.quorvan.crosspromotion.WebViewAdEventListener";
  static constexpr const char* EventMethod = "OnAdEventReceived";

  using Callback = std::function<void(const std::string& adId, const std::string& eventId, const std::string& data)>;

  // A proxy whose events go to `callback` on the main thread.
  explicit AndroidCallbackHandler(Callback callback);

  // A proxy that hands each event to the main thread (ExecuteOnMainThread) and calls
  // `handler` there, which is how every web-view unit routes its events.
  static std::shared_ptr<AndroidCallbackHandler> OnMainThread(Callback handler);

  // Passes the event to the callback, on the caller's thread.
  void OnAdEventReceived(const std::string& adId, const std::string& eventId, const std::string& data) const;

  // OnAdEventReceived with three Strings; any other method or signature is Java's
  // NoSuchMethodError.
  platform::android::JavaValue Invoke(const std::string& methodName, const platform::android::JavaArgs& args) override;

 private:
  Callback callback_;
};

}  // namespace Tessarin::CrossPromo
