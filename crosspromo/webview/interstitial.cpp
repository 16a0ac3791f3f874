/*
 * Shows a full-screen ad through Java and finishes its close one frame after the hide was
 * requested. Java's events reach it through InterstitialController.
 */
#include "crosspromo/webview/interstitial.h"

#include "crosspromo/webview/android_callback_handler.h"
#include "crosspromo/webview/interstitial_controller.h"
#include "crosspromo/webview/web_view_java.h"
#include "platform/android/bridge/java_class.h"

namespace Tessarin::CrossPromo {

void Interstitial::HideAfterOneFrame() {
  // The captured pointer keeps the ad alive for that frame, as the controller drops it from its
  // map right after starting the hide. The ad must already be owned by a shared_ptr.
  AfterOneFrame([self = std::static_pointer_cast<Interstitial>(shared_from_this())] {
    self->hidden_.Invoke();
    self->MarkDestroyed();
  });
}

void Interstitial::CallJavaShow(const std::string& displayContent) {
  const platform::android::JavaClass java(WebViewJava::InterstitialClass);
  java.CallStatic(WebViewJava::ShowInterstitial, identifier(), localHostAssetUrl(), displayContent);
  java.CallStatic(WebViewJava::SetAdEventListener,
                  AndroidCallbackHandler::OnMainThread(&InterstitialController::HandleAdEvent));
}

}  // namespace Tessarin::CrossPromo
