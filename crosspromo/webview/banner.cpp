/*
 * Drives a banner through static calls on a Java class, while Java's events come back through
 * BannerController. Destroy marks the object and asks for the unload; the controller lets go of it
 * only on the later "unloaded" event.
 */
#include "crosspromo/webview/banner.h"

#include "crosspromo/webview/android_callback_handler.h"
#include "crosspromo/webview/banner_controller.h"
#include "crosspromo/webview/web_view_java.h"
#include "framework/logging/log.h"
#include "platform/android/bridge/java_class.h"

namespace Tessarin::CrossPromo {

void Banner::Click() {
  Log::Info(ClickMessage);
  WebViewAd::Click();
}

void Banner::Hide() {
  Log::Info(HideMessage);
  platform::android::JavaClass(WebViewJava::BannerClass).CallStatic(WebViewJava::HideBanner);
  // Raised at once, without waiting for Java; the controller merely logs Java's own "hidden"
  // event, so listeners are not told twice.
  hidden_.Invoke();
}

void Banner::Destroy() {
  MarkDestroyed();
  platform::android::JavaClass(WebViewJava::BannerClass).CallStatic(WebViewJava::UnloadBanner);
}

void Banner::CallJavaShow(const std::string& displayContent) {
  const platform::android::JavaClass java(WebViewJava::BannerClass);
  // Set before the show call, so that the events of this show already have a listener.
  java.CallStatic(WebViewJava::SetAdEventListener, AndroidCallbackHandler::OnMainThread(&BannerController::HandleAdEvent));
  java.CallStatic(WebViewJava::ShowBanner, identifier(), localHostAssetUrl(), displayContent);
}

}  // namespace Tessarin::CrossPromo
