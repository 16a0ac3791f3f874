#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/firebase/i_firebase_remote_config_service.h"
#include "platform/vendors/facebook/simulated_facebook_sdk.h"
#include "sdk/revenue/ad_impression_tracker.h"
#include "tests/sdk/sdk_fixture.h"
#include "tests/support/loopback_revenue_server.h"

namespace sdk_testing {

// The SDK up with its mediation provider and revenue tracking, uploading to a loopback revenue
// server whose test certificate the process trusts, and the Facebook SDK as a simulation.
class RevenueTest : public SdkTest {
 protected:
  RevenueTest() {
    platform::vendors::FacebookSdk::Install(facebook);
    Vexta::AdImpressionTracker::server = {.baseAddress = server.baseAddress(),
                                          .requestTimeout = std::chrono::milliseconds(1000)};
  }
  ~RevenueTest() override { Vexta::AdImpressionTracker::server = {}; }

  static std::map<std::string, std::string> AppEntries() {
    auto entries = AttributionKeys();
    entries["IronSource_id"] = Text("app-key-of-the-test");
    entries["appId"] = Text("shop-of-the-test");
    return entries;
  }

  // Starts the SDK and runs until revenue tracking exists, the remote values `remote` have
  // loaded and the Facebook SDK is up.
  void StartSdk(std::map<std::string, std::string> remote = {}) {
    ShipApp(AppEntries());
    remote.emplace("BannerRefreshTime", "30");
    ServeRemote(std::move(remote));
    Vexta::VEXTA::StartVEXTA();
    ASSERT_TRUE(driver.RunUntil(
        [this] {
          const auto config = Core::GetService<Tessarin::Firebase::IFirebaseRemoteConfigService>();
          return Tracker() && config && config->IsRemoteConfigLoaded() && facebook->isInitialized();
        },
        15.0f));
  }

  // The tracker of the running SDK; none before the provider made it.
  Vexta::AdImpressionTracker* Tracker() const {
    return engine::FindObjectOfType<Vexta::AdImpressionTracker>();
  }

  // Tracks an impression of the mediation network with the data {"auctionId": id} and `revenue`.
  void Track(std::optional<double> revenue, const std::string& id = "auction") {
    nlohmann::json data = {{"auctionId", id}};
    if (revenue) data["revenue"] = *revenue;
    Tracker()->TrackImpression(data, "IronSource", revenue);
  }

  // Steps frames until the server has had `count` requests.
  bool UntilRequests(int count) {
    return StepUntilAnswered([this, count] { return server.requestCount() >= count; });
  }
  // Steps frames until no impression waits.
  bool UntilAllDelivered() {
    return StepUntilAnswered([this] { return Tracker()->impressionList().empty() && !Tracker()->impressionSending(); });
  }

  testing_support::LoopbackRevenueServer server;
  std::shared_ptr<platform::vendors::SimulatedFacebookSdk> facebook =
      std::make_shared<platform::vendors::SimulatedFacebookSdk>();
};

}  // namespace sdk_testing
