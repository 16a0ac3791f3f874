/*
 * Answers from a per-package cache and asks Android only when the cached answer is absent or
 * expired. The mutex covers the map alone, not the bridge calls, so a slow query does not hold up
 * other threads.
 */
#include "crosspromo/service/local_ad_filter.h"

#include <exception>

#include "engine/core/clock.h"
#include "platform/android/bridge/java_bridge.h"

namespace Tessarin::CrossPromo {

namespace {

constexpr const char* kPlayerClass = "engine.android.Player";
constexpr const char* kCurrentActivityField = "currentActivity";

}  // namespace

bool LocalAdFilter::CanShowAd(const AdFilterArgs& args) {
  const auto now = engine::Clock::Current()->UtcNow();
  {
    std::lock_guard lock(mutex_);
    auto found = answers_.find(args.bundleId);
    if (found != answers_.end() && now < found->second.expires) return found->second.canShow;
  }
  const bool canShow = AskAndroid(args.bundleId);
  std::lock_guard lock(mutex_);
  // Two threads that miss together both ask, and the later write wins. The expiry counts from
  // before the query: asked at 100 s, the answer serves until just before 105 s.
  answers_[args.bundleId] = Answer{canShow, now + AnswerLifetime};
  return canShow;
}

bool LocalAdFilter::AskAndroid(const std::string& bundleId) {
  using platform::android::JavaClass;
  using platform::android::JavaObject;
  try {
    JavaClass player(kPlayerClass);
    JavaObject activity = player.GetStaticField<JavaObject>(kCurrentActivityField);
    player.Dispose();
    // Without an activity there is no package manager to ask, so the offer may be shown, and that
    // answer is cached too.
    if (activity.isNull()) return true;
    JavaObject packageManager = activity.Call<JavaObject>("getPackageManager");
    activity.Dispose();
    JavaObject intent = packageManager.Call<JavaObject>("getLaunchIntentForPackage", bundleId);
    packageManager.Dispose();
    const bool installed = !intent.isNull();
    intent.Dispose();
    return !installed;
  } catch (const std::exception&) {
    return true;
  }
}

}  // namespace Tessarin::CrossPromo
