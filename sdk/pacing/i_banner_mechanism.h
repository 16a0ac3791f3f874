#pragma once

#include "engine/core/event.h"
#include "sdk/facade/sdk_part.h"

namespace Vexta {

class IAdsProvider;

// What the facade uses of the banner mechanism, which keeps one banner on screen while the
// game wants one. The facade creates it at core initialization, gives it the provider at ads
// initialization, hands it the game's banner requests and tells it when a full-screen ad or the
// more-games page shows.
// Main thread.
class IBannerMechanism {
 public:
  virtual ~IBannerMechanism() = default;

  // Takes the provider the banner shows through; the game's banner requests (HideBanner's
  // `userAction`: the player closed it) go to it.
  virtual void SetAdsProvider(SdkPart<IAdsProvider> provider) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner(bool userAction) = 0;
  // A full-screen ad is about to show.
  virtual void FullscreenAdShowed() = 0;
  // The more-games page shows, and is gone again.
  virtual void MoreGamesShowed() = 0;
  virtual void AfterMoreGames() = 0;

  // Raised when a cross-promotion banner shows.
  virtual engine::Event<>& BannerShown() = 0;
};

}  // namespace Vexta
