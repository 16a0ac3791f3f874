#include "sdk/analytics/analytics_tracker.h"

#include <atomic>
#include <cmath>
#include <exception>

#include "engine/core/debug.h"
#include "engine/screen/screen.h"
#include "framework/core/core.h"
#include "framework/firebase/i_firebase_service.h"
#include "platform/android/bridge/java_bridge.h"
#include "platform/net/http_client.h"
#include "sdk/facade/android_utils.h"

namespace Vexta {

using Tessarin::Firebase::AnalyticsParameters;
using Tessarin::Firebase::IFirebaseService;

namespace {

// The probe's answer, handed from the HTTP worker to the failure sequence.
struct ProbeAnswer {
  std::atomic<bool> arrived{false};
  platform::HttpResponse response;  // written before `arrived`, read after it
};

// Made outside the sequence: a lambda made inside a co_await expression is not kept safely by
// the compiler this project builds with.
engine::detail::WaitAwaitable Arrived(const std::shared_ptr<ProbeAnswer>& answer) {
  return engine::WaitUntil([answer] { return answer->arrived.load(); });
}

}  // namespace

AnalyticsTracker::AnalyticsTracker() = default;
AnalyticsTracker::~AnalyticsTracker() = default;

void AnalyticsTracker::TrackDisplay(AdType adType, const std::string& placement) {
  if (adType == AdType::banner) return;
  const auto firebase = Core::GetService<IFirebaseService>();
  if (!firebase) return;
  firebase->LogEvent(AdEvent, AnalyticsParameters{{AdTypeParameter, std::string(NameOf(adType))},
                                                  {AdLocationParameter, placement}});
  if (adType == AdType::rewarded) firebase->LogEvent(AdVideoEvent, AnalyticsParameters{{AdLocationParameter, placement}});
}

void AnalyticsTracker::TrackFill(AdType adType) {
  if (adType == AdType::banner) return;
  const auto firebase = Core::GetService<IFirebaseService>();
  if (!firebase) return;
  firebase->LogEvent(AdFillEvent, AnalyticsParameters{{AdTypeParameter, std::string(NameOf(adType))}});
}

void AnalyticsTracker::TrackAdFail(AdType adType, const std::string& placement) {
  if (adType == AdType::banner) return;
  StartCoroutine(TrackAdFailSequence(adType, placement));
}

engine::Coroutine AnalyticsTracker::TrackAdFailSequence(AdType adType, std::string placement) {
  co_await engine::WaitForEndOfFrame();
  if (!probeClient_) probeClient_ = std::make_unique<platform::HttpClient>();
  const auto answer = std::make_shared<ProbeAnswer>();
  platform::HttpRequest probe;
  probe.url = connectivityProbeUrl;
  probe.timeout = connectivityProbeTimeout;
  platform::HttpRequestHandle request = probeClient_->Start(std::move(probe), [answer](platform::HttpResponse response) {
    answer->response = std::move(response);
    answer->arrived = true;
  });
  co_await Arrived(answer);
  const platform::HttpResponse& response = answer->response;
  // A network error (no answer at all) or a protocol error (an HTTP error status).
  if (!response.completed() || response.status >= 400) {
    engine::Debug::LogWarning(NoInternetWarning);
    co_return;
  }
  if (const auto firebase = Core::GetService<IFirebaseService>()) {
    firebase->LogEvent(AdFailEvent, AnalyticsParameters{{AdTypeParameter, std::string(NameOf(adType))},
                                                        {AdLocationParameter, placement}});
  }
}

void AnalyticsTracker::TrackNoTablet() {
  if (IsTablet()) return;
  if (const auto firebase = Core::GetService<IFirebaseService>()) firebase->LogEventOnce(NoTabletEvent);
}

bool AnalyticsTracker::IsTablet() {
  using platform::android::JavaObject;
  try {
    JavaObject activity = AndroidUtils::CurrentActivity();
    JavaObject windowManager = activity.Call<JavaObject>("getWindowManager");
    JavaObject display = windowManager.Call<JavaObject>("getDefaultDisplay");
    JavaObject metrics = JavaObject::Create("android.util.DisplayMetrics");
    display.Call("getMetrics", metrics);
    const double xdpi = metrics.GetField<float>("xdpi");
    const double ydpi = metrics.GetField<float>("ydpi");
    for (JavaObject* object : {&metrics, &display, &windowManager, &activity}) object->Dispose();
    if (!(xdpi > 0 && ydpi > 0)) return false;  // metrics that measure nothing
    const double height = engine::Screen::height() / ydpi;
    const double width = engine::Screen::width() / xdpi;
    return std::sqrt(height * height + width * width) >= TabletDiagonalInches;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace Vexta
