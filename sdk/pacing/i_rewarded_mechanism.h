#pragma once

#include <string>

#include "engine/core/event.h"
#include "sdk/facade/sdk_part.h"

namespace Vexta {

class IAdsProvider;

// What the facade uses of the rewarded mechanism, which paces rewarded ads between the
// mediation provider and cross-promotion. The facade creates it at start, calls Initialize,
// gives it the provider at ads initialization and re-raises its events. Main thread.
class IRewardedMechanism {
 public:
  virtual ~IRewardedMechanism() = default;

  // Starts following the remote configuration's pacing.
  virtual void Initialize() = 0;
  // Kept once set; later calls are ignored.
  virtual void SetAdsProvider(SdkPart<IAdsProvider> provider) = 0;
  virtual bool IsRewardedReady(const std::string& placement, bool withCP) = 0;
  virtual void ShowRewarded(const std::string& placement) = 0;
  // Whether the provider is showing a rewarded video.
  virtual bool IsRewardedShowed() = 0;

  // A rewarded ad loaded, opened (with its placement), earned its reward, failed to show (with its
  // placement), closed without reward, and was clicked.
  virtual engine::Event<>& VideoCachedSuccessfulEvent() = 0;
  virtual engine::Event<const std::string&>& VideoDisplayEvent() = 0;
  virtual engine::Event<>& VideoSuccessEvent() = 0;
  virtual engine::Event<const std::string&>& VideoFailEvent() = 0;
  virtual engine::Event<>& VideoCanceledEvent() = 0;
  virtual engine::Event<>& VideoClickEvent() = 0;
};

}  // namespace Vexta
