/*
 * Passes the app key and the user's consent to the Java ad-quality singleton, fetching it anew for
 * each call and keeping no state here.
 */
#include "sdk/mediation/iron_source_ad_quality.h"

#include "platform/android/bridge/java_bridge.h"
#include "sdk/facade/android_utils.h"

namespace Vexta {

using platform::android::JavaObject;

namespace {

JavaObject Instance() { return platform::android::JavaClass(IronSourceAdQuality::JavaClass).CallStatic<JavaObject>("getInstance"); }

}  // namespace

void IronSourceAdQuality::Start(const std::string& appKey) {
  JavaObject activity = AndroidUtils::CurrentActivity();
  JavaObject module = Instance();
  // Both Java objects must outlive this call, so they are released only after it.
  module.Call("initialize", activity, appKey);
  module.Dispose();
  activity.Dispose();
}

void IronSourceAdQuality::SetUserConsent(bool consent) {
  JavaObject module = Instance();
  module.Call("setUserConsent", consent);
  module.Dispose();
}

}  // namespace Vexta
