#pragma once

#include <memory>

#include "crosspromo/service/i_click_target.h"
#include "platform/net/http_client.h"

namespace Tessarin::CrossPromo {

// The second click target (priority 80), for ads without an alternative click address: it
// requests every click-tracking address without following redirects and opens the first
// answer's link (a 302's location, else the tracking address itself; on the store's web host
// the store app's "market://details" link). The click counts as tracked when every request
// reached its server. An error on the way ends it unhandled. The HTTP client is made by
// Initialize and follows no redirects.
class RedirectAndOpenStoreClickTarget final : public IClickTarget {
 public:
  static constexpr int TargetPriority = 80;

  int Priority() const override { return TargetPriority; }
  void Initialize() override;
  void Deinitialize() override {}
  Utility::Task<ClickResult> ExecuteClick(AdUnit unit, DisplayedAdInfo info) override;

 private:
  std::unique_ptr<platform::HttpClient> httpClient_;
};

}  // namespace Tessarin::CrossPromo
