/*
 * Answers whether an app can be opened on the device by asking Android's package manager, through
 * the Java bridge, for that package's launch intent. Nothing is cached, so each query crosses into
 * Java again.
 */
#include "sdk/facade/whitelist_mechanism.h"

#include <exception>

#include "platform/android/bridge/java_bridge.h"
#include "sdk/facade/android_utils.h"

namespace Vexta {

bool WhitelistMechanism::IsFbInstalled() const {
  for (const char* package : {"com.facebook.orca", "com.facebook.mlite", "com.facebook.lite", "com.facebook.katana"}) {
    if (HasApp(package)) return true;
  }
  return false;
}

bool WhitelistMechanism::HasApp(const std::string& productName) {
  using platform::android::JavaObject;
  try {
    JavaObject activity = AndroidUtils::CurrentActivity();
    JavaObject packageManager = activity.Call<JavaObject>("getPackageManager");
    // Android returns null here for an absent package and also for one without a launchable
    // activity.
    JavaObject intent = packageManager.Call<JavaObject>("getLaunchIntentForPackage", productName);
    const bool installed = !intent.isNull();
    intent.Dispose();
    packageManager.Dispose();
    activity.Dispose();
    return installed;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace Vexta
