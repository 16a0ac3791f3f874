#pragma once

#include "crosspromo/webview/web_view_ad.h"

namespace Tessarin::CrossPromo {

// A cross-promotion banner in the publisher's Java web view. It stays in BannerController's
// map until Java reports it "unloaded"; Hide only takes it off the screen.
class Banner final : public WebViewAd {
 public:
  static constexpr const char* FullName = "Tessarin.CrossPromo.Banner";
  static constexpr const char* ShowMessage = "[CP] Show banner with id ";
  static constexpr const char* HideMessage = "[CP] Hide banner";
  static constexpr const char* ClickMessage = "CP Banner has been clicked.";

  using WebViewAd::WebViewAd;

  // Logs, then the click dispatch.
  void Click() override;
  // Logs, asks Java to hide the banner and raises Hidden.
  void Hide() override;
  // Marks the banner destroyed and asks Java to unload it (Java answers "unloaded").
  void Destroy() override;

  // Java's "override": another banner took this one's place.
  void MarkOverridden() { MarkDestroyed(); }

 protected:
  const char* ShowMessagePrefix() const override { return ShowMessage; }
  bool PausesVideo() const override { return false; }
  // "SetAdEventListener" with a new proxy, then "ShowBanner".
  void CallJavaShow(const std::string& displayContent) override;
};

}  // namespace Tessarin::CrossPromo
