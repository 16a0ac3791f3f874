#pragma once

#include <string>

#include "engine/core/event.h"
#include "sdk/facade/sdk_part.h"

namespace Vexta {

class IAdsProvider;

// What the facade uses of the interstitial mechanism, which paces interstitials between the
// mediation provider and cross-promotion. The facade creates it at start, calls Initialize,
// gives it the provider at ads initialization and re-raises its events. Main thread.
class IInterstitialMechanism {
 public:
  virtual ~IInterstitialMechanism() = default;

  // Starts following the remote configuration's pacing.
  virtual void Initialize() = 0;
  // Kept once set; later calls are ignored.
  virtual void SetAdsProvider(SdkPart<IAdsProvider> provider) = 0;
  virtual bool IsInterstitialReady(const std::string& placement) = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;

  // An interstitial closed, opened (with its placement), was clicked, and failed to show.
  virtual engine::Event<>& InterstitialCloseEvent() = 0;
  virtual engine::Event<const std::string&>& InterstitialDisplayEvent() = 0;
  virtual engine::Event<>& InterstitialClickEvent() = 0;
  virtual engine::Event<>& InterstitialFailEvent() = 0;
};

}  // namespace Vexta
