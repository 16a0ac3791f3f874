#pragma once

#include "crosspromo/webview/web_view_ad.h"

namespace Tessarin::CrossPromo {

// A full-screen cross-promotion ad in the publisher's Java web view. It closes when Java
// reports it "hidden" or when its holder hides it; either way the close completes one frame
// later: Hidden is raised, then the ad is marked destroyed.
class Interstitial final : public WebViewAd {
 public:
  static constexpr const char* FullName = "Tessarin.CrossPromo.Interstitial";
  static constexpr const char* ShowMessage = "[CP] Show interstitial with id ";

  using WebViewAd::WebViewAd;

  // The delayed close; nothing goes to Java.
  void Hide() override { HideAfterOneFrame(); }
  void Destroy() override { MarkDestroyed(); }

  // Next frame: Hidden, then destroyed.
  void HideAfterOneFrame();

 protected:
  const char* ShowMessagePrefix() const override { return ShowMessage; }
  bool PausesVideo() const override { return true; }
  // "ShowInterstitial", then "SetAdEventListener" with a new proxy.
  void CallJavaShow(const std::string& displayContent) override;
};

}  // namespace Tessarin::CrossPromo
