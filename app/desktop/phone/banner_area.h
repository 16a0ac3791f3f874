#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/desktop/display/screen_canvas.h"
#include "app/desktop/phone/tap_target.h"
#include "platform/android/device/web_view_ads.h"
#include "platform/vendors/ironsource/simulated_iron_source_sdk.h"

namespace engine {
class Texture;
}

namespace desktop::phone {

// The banner at the bottom of the phone's screen, 50 dp high across its width, as its vendor
// draws it: the mediation network's banner, or the publisher's banner page with its picture.
// A tap on it is the banner's click.
class BannerArea {
 public:
  static constexpr float kHeightDp = 50;
  static constexpr const char* BannerLabel = "banner";

  // Both are borrowed and must outlive it; a null mediation shows the publisher's pages only.
  BannerArea(platform::android::WebViewAds& pages, platform::vendors::SimulatedIronSourceSdk* mediation)
      : pages_(pages), mediation_(mediation) {}

  // The banner's place in output pixels from the top-left: the bottom 50 dp of the screen.
  static engine::Rect Area();
  // Whether a banner shows.
  bool up() const;
  // Draws the banner, the publisher's page before the network's when both are up, and makes it
  // the one tap target; a page whose picture cannot be read shows a line of text instead.
  void Paint(ScreenCanvas& canvas);
  // The tap targets of the last Paint (none while no banner shows).
  TapTargets& targets() { return targets_; }
  const TapTargets& targets() const { return targets_; }

 private:
  // The picture of a banner page's content; none when it cannot be read.
  std::shared_ptr<engine::Texture> Picture(const std::string& displayContent);

  platform::android::WebViewAds& pages_;
  platform::vendors::SimulatedIronSourceSdk* mediation_;
  TapTargets targets_;
  std::map<std::string, std::shared_ptr<engine::Texture>> pictures_;  // by file, decoded once
};

}  // namespace desktop::phone
