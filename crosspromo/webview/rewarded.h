#pragma once

#include "crosspromo/webview/web_view_ad.h"

namespace Tessarin::CrossPromo {

// A rewarded cross-promotion ad in the publisher's Java web view. It closes when Java reports
// it "hidden" (or "OnAdHidden") with the reward decision, or when its holder hides it (no
// reward); the close completes one frame later: the ad is marked destroyed, GrantReward takes
// the decision, then HiddenWithResult(decision) and Hidden are raised.
class Rewarded final : public WebViewAd {
 public:
  static constexpr const char* FullName = "Tessarin.CrossPromo.Rewarded";
  static constexpr const char* ShowMessage = "[CP] Show rewarded with id ";

  using WebViewAd::WebViewAd;

  // Raised with the reward decision when the ad has closed.
  engine::Event<bool>& HiddenWithResult() { return hiddenWithResult_; }
  // The reward decision of the last completed close; false until one completed.
  bool GrantReward() const { return grantReward_; }
  void SetGrantReward(bool grant) { grantReward_ = grant; }

  // The delayed close without a reward; nothing goes to Java.
  void Hide() override { HideAfterOneFrame(false); }
  void Destroy() override { MarkDestroyed(); }

  // Next frame: destroyed, GrantReward = `grantReward`, HiddenWithResult, Hidden.
  void HideAfterOneFrame(bool grantReward);

 protected:
  const char* ShowMessagePrefix() const override { return ShowMessage; }
  bool PausesVideo() const override { return true; }
  // "ShowRewarded", then "SetAdEventListener" with a new proxy.
  void CallJavaShow(const std::string& displayContent) override;

 private:
  engine::Event<bool> hiddenWithResult_;
  bool grantReward_ = false;
};

}  // namespace Tessarin::CrossPromo
