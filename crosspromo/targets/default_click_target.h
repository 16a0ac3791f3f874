#pragma once

#include <memory>

#include "crosspromo/service/i_click_target.h"
#include "engine/core/event.h"
#include "platform/net/http_client.h"

namespace Tessarin::CrossPromo {

// The last click target (priority -1000): it requests every click-tracking address, following
// redirects, then opens the alternative click address, else the first tracking address. The
// click counts as tracked when every request reached its server; it is handled when an address
// was opened. The HTTP client is made by Initialize.
class DefaultClickTarget final : public IClickTarget {
 public:
  static constexpr int TargetPriority = -1000;

  // Raised at the start of each click with the ad's record.
  static engine::Event<const DisplayedAdInfo&>& Click();

  int Priority() const override { return TargetPriority; }
  void Initialize() override;
  void Deinitialize() override {}
  Utility::Task<ClickResult> ExecuteClick(AdUnit unit, DisplayedAdInfo info) override;

 private:
  std::unique_ptr<platform::HttpClient> httpClient_;
};

}  // namespace Tessarin::CrossPromo
