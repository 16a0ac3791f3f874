/*
 * Sends an ad's impression requests strictly in order, giving each address its own attempts and
 * pauses before the next one starts. One success is enough for a true result, yet the remaining
 * addresses are still requested.
 */
#include "crosspromo/targets/default_impression_target.h"

#include <exception>
#include <string>

#include "crosspromo/targets/http_get.h"
#include "crosspromo/targets/realtime_delay.h"
#include "engine/core/debug.h"
#include "framework/logging/log.h"

namespace Tessarin::CrossPromo {

engine::Event<const DisplayedAdInfo&>& DefaultImpressionTarget::Impression() {
  static engine::Event<const DisplayedAdInfo&> impression;
  return impression;
}

DefaultImpressionTarget::DefaultImpressionTarget() : httpClient_(std::make_unique<platform::HttpClient>()) {}

Utility::Task<bool> DefaultImpressionTarget::ExecuteImpression(AdUnit, DisplayedAdInfo info) {
  bool anySuccess = false;
  for (const std::string& url : info.impressionTrackingUrls) {
    Impression().Invoke(info);
    engine::Debug::Log("impression " + url);
    if (url.empty()) continue;
    double pause = FirstRetryPause;
    for (int attempt = 1; attempt <= Attempts; ++attempt) {
      // C++ allows no co_await inside a handler, so the result leaves the try block in this flag
      // and the pause comes after it. An exception and an unsuccessful answer are thus retried
      // alike.
      bool succeeded = false;
      try {
        const Utility::Task<platform::HttpResponse> request = HttpGetAsync(*httpClient_, url);
        const platform::HttpResponse response = co_await request;
        succeeded = response.succeeded();
      } catch (const std::exception& error) {
        Log::WarningFormat(RequestErrorWarning, error);
      }
      if (succeeded) {
        anySuccess = true;
        break;
      }
      Log::WarningFormat(AttemptFailedWarning, attempt);
      // No pause follows the last attempt: a failing address waits 0.5 s, then 1 s, 1.5 s in all.
      if (attempt < Attempts) {
        const Utility::Task<bool> wait = DelayRealtime(pause);
        co_await wait;
        pause *= 2;
      }
    }
  }
  co_return anySuccess;
}

}  // namespace Tessarin::CrossPromo
