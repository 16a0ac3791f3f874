/*
 * Limits the wait for a full-screen ad's result: Await starts a countdown, and TakeResult stops it
 * and tells the caller whether the result still counts. After an expiry results are refused until
 * the next Await.
 */
#include "sdk/pacing/fullscreen_ad_timeout.h"

#include "framework/logging/log.h"
#include "sdk/facade/vexta.h"

namespace Vexta {

float FullscreenAdTimeout::Seconds() {
  const double fallback = ParseNumberOr(SdkParameters::FullscreenAdTimeout.whenAbsent, 120);
  const double seconds = ParseNumberOr(VEXTA::Read(SdkParameters::FullscreenAdTimeout), fallback);
  // Zero and negative settings also take the fallback.
  return static_cast<float>(seconds > 0 ? seconds : fallback);
}

void FullscreenAdTimeout::Await(const std::string& placement, std::function<void()> expired) {
  if (awaiting_) owner_.StopCoroutine(handle_);
  awaiting_ = true;
  expired_ = false;
  handle_ = owner_.StartCoroutine(Run(Seconds(), placement, std::move(expired)));
}

bool FullscreenAdTimeout::TakeResult() {
  if (awaiting_) {
    awaiting_ = false;
    owner_.StopCoroutine(handle_);
    return true;
  }
  // With no wait running and none expired, the result is accepted.
  if (!expired_) return true;
  Tessarin::Log::InfoFormat(LateResultLog, owner_.name());
  return false;
}

engine::Coroutine FullscreenAdTimeout::Run(float seconds, std::string placement, std::function<void()> expired) {
  co_await engine::WaitForSecondsRealtime(seconds);
  // The state is settled before the callback, so the callback can start a new Await without
  // stopping this coroutine.
  awaiting_ = false;
  expired_ = true;
  Tessarin::Log::WarningFormat(TimeoutWarning, owner_.name(), placement, seconds);
  expired();
}

}  // namespace Vexta
