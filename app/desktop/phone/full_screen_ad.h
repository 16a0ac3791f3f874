#pragma once

#include <string>

#include "app/desktop/display/screen_canvas.h"
#include "app/desktop/phone/tap_target.h"
#include "platform/android/device/web_view_ads.h"
#include "platform/vendors/ironsource/simulated_iron_source_sdk.h"

namespace desktop::phone {

// A full-screen ad on the phone, as the vendor that shows it draws it: the mediation
// network's interstitial or rewarded video, or the publisher's interstitial or rewarded web
// page, each over the whole screen with its close button. The video plays for its length
// (a rewarded one counts down to its reward); the person closes the ad when they like, and a
// rewarded ad closed before its end gives no reward.
class FullScreenAd {
 public:
  // How long the publisher's pages play their clip.
  static constexpr double kPageClipSeconds = 5.0;
  static constexpr const char* CloseLabel = "X";

  // Both are borrowed and must outlive it; a null mediation shows the publisher's pages only.
  FullScreenAd(platform::android::WebViewAds& pages, platform::vendors::SimulatedIronSourceSdk* mediation)
      : pages_(pages), mediation_(mediation) {}

  // Whether an ad covers the app.
  bool up() const;
  // Draws the ad on screen, the network's before a rewarded page before an interstitial one,
  // or nothing.
  void Paint(ScreenCanvas& canvas);
  // The close button of the last Paint.
  TapTargets& targets() { return targets_; }
  const TapTargets& targets() const { return targets_; }

  // The promoted game as the page's content file names it ("garden_match_1465.mp4", as the
  // cache keeps it: "Garden Match"); "" when the content names no file.
  static std::string PromotedName(const std::string& displayContent);

 private:
  void PaintMediation(ScreenCanvas& canvas, const platform::vendors::IronSourceAdOnScreen& ad);
  void PaintPage(ScreenCanvas& canvas, platform::android::WebViewKind kind, const std::string& adId);
  // The shared look: the title, the clip's progress over `seconds`, the reward line, the close.
  void PaintPlayer(ScreenCanvas& canvas, const std::string& badge, const std::string& title, double elapsed,
                   double seconds, bool rewarded, std::function<void(bool watched)> close);

  platform::android::WebViewAds& pages_;
  platform::vendors::SimulatedIronSourceSdk* mediation_;
  TapTargets targets_;
};

}  // namespace desktop::phone
