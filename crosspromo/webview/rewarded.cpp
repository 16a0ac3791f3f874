/*
 * Shows a rewarded ad through Java and, one frame after a hide is requested, closes it and reports
 * whether the reward is granted.
 */
#include "crosspromo/webview/rewarded.h"

#include "crosspromo/webview/android_callback_handler.h"
#include "crosspromo/webview/rewarded_controller.h"
#include "crosspromo/webview/web_view_java.h"
#include "platform/android/bridge/java_class.h"

namespace Tessarin::CrossPromo {

void Rewarded::HideAfterOneFrame(bool grantReward) {
  // The closure shares ownership of the ad, which may have left the controller's map before the
  // frame ends.
  AfterOneFrame([self = std::static_pointer_cast<Rewarded>(shared_from_this()), grantReward] {
    self->MarkDestroyed();
    // Stored before either event is raised, so a handler that reads the ad finds it destroyed and
    // its reward decided. Listeners of the result run before those of the plain hide.
    self->grantReward_ = grantReward;
    self->hiddenWithResult_.Invoke(grantReward);
    self->hidden_.Invoke();
  });
}

void Rewarded::CallJavaShow(const std::string& displayContent) {
  const platform::android::JavaClass java(WebViewJava::RewardedClass);
  java.CallStatic(WebViewJava::ShowRewarded, identifier(), localHostAssetUrl(), displayContent);
  java.CallStatic(WebViewJava::SetAdEventListener,
                  AndroidCallbackHandler::OnMainThread(&RewardedController::HandleAdEvent));
}

}  // namespace Tessarin::CrossPromo
