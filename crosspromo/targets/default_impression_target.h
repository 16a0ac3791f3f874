#pragma once

#include <memory>

#include "crosspromo/service/i_impression_target.h"
#include "engine/core/event.h"
#include "platform/net/http_client.h"

namespace Tessarin::CrossPromo {

// The generic impression target (priority 0): it requests each impression-tracking address of
// the ad (an empty one is skipped) up to three times, waiting a growing pause between attempts
// (FirstRetryPause, then twice as long), and reports true when any request got a 2xx answer.
// Its HTTP client, made with the target, follows redirects.
class DefaultImpressionTarget final : public IImpressionTarget {
 public:
  static constexpr int TargetPriority = 0;
  static constexpr int Attempts = 3;
  static constexpr double FirstRetryPause = 0.5;  // seconds of unscaled frame time
  static constexpr const char* AttemptFailedWarning = "[cp] Can't execute impression request on attempt {0} of 3.";
  static constexpr const char* RequestErrorWarning = "[cp] Unexpected exception when sending impression.\n{0}";

  // Raised once per impression address handled, with the ad's record.
  static engine::Event<const DisplayedAdInfo&>& Impression();

  // A target on the framework's web client.
  DefaultImpressionTarget();

  int Priority() const override { return TargetPriority; }
  void Initialize() override {}
  void Deinitialize() override {}
  Utility::Task<bool> ExecuteImpression(AdUnit unit, DisplayedAdInfo info) override;

 private:
  std::unique_ptr<platform::HttpClient> httpClient_;
};

}  // namespace Tessarin::CrossPromo
