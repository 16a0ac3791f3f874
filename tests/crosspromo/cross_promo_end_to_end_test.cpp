#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "crosspromo/crosspromo_types.h"
#include "crosspromo/service/cross_promo_service.h"
#include "crosspromo/webview/interstitial.h"
#include "crosspromo/webview/rewarded.h"
#include "engine/core/application.h"
#include "platform/android/device/advertising_id_provider.h"
#include "tests/crosspromo/crosspromo_fixture.h"
#include "tests/support/loopback_ad_server.h"

namespace {

using namespace crosspromo_testing;
using testing_support::AdServerOffer;
using testing_support::LoopbackAdServer;

const std::string kDeviceId = "38400000-8cf0-11bd-b23e-10b96e40000d";

// The cross-promotion stack as the app runs it: the core starts the service from the shipped
// nodes, the phone's user accepts the consents, the connector asks the loopback ad server, the
// asset service prefetches the offers' files, the phone's web views show the ads and their user
// clicks and closes them.
class CrossPromoEndToEndTest : public CrossPromoTest {
 protected:
  CrossPromoEndToEndTest() {
    RegisterCrossPromoTypes(*Tessarin::Utility::ReflectionUtility::registry());
    platform::android::AdvertisingIdScript identifier;
    identifier.id = kDeviceId;
    device->advertisingId().SetScript(identifier);
    platform::android::WebViewAdsScript pages;
    pages.loadTime = std::chrono::milliseconds(100);
    pages.user.closeAfter = std::chrono::milliseconds(2000);
    pages.user.clicks = true;
    device->webViews().SetScript(pages);
    engine::Application::ClearOpenedUrls();
  }
  ~CrossPromoEndToEndTest() override {
    if (Core::IsInitialized()) Core::Deinitialize();
  }
  LoopbackAdServer ads;
};

TEST_F(CrossPromoEndToEndTest, OffersFromTheAdServerAreShownClickedToTheStoreAndClosedWithTheirReward) {
  const std::string app = engine::Application::identifier();
  ads.ScriptQueue({{200, ads.Answer(app, {.interstitial = std::vector<AdServerOffer>{{"com.example.tracked"}},
                                          .rewarded = std::vector<AdServerOffer>{{"com.example.untracked", false}}})}});
  Ship(services_testing::ConsentConfig(true, R"("CoreAssets": {"resources": []},
  "CrossPromo": {"waterfallsSource": "Tessarin.CrossPromo.Yarv.YarvWaterfallSource"},
  "CrossPromo.Yarv": {"serviceUrl": ")" + ads.serviceUrl() +
                               R"(", "queryForBanners": false, "queryForEmbeddedSquare": false})"));
  ASSERT_TRUE(Core::IsInitialized()) << Core::staticSetUpError();
  const auto crossPromo = Service<CrossPromoService>();
  ASSERT_TRUE(crossPromo && crossPromo->IsInitialized());

  // The user accepts (1.5 s), the identifier is read, the server asked once with it, and the
  // offers' pages and clips arrive through the asset service.
  ASSERT_TRUE(RunUntil([&] { return crossPromo->IsAdAvailable<Interstitial>() && crossPromo->IsAdAvailable<Rewarded>(); }));
  ASSERT_EQ(ads.http.RequestCount(LoopbackAdServer::QueuePath), 1);
  EXPECT_EQ(nlohmann::json::parse(ads.http.Requests(LoopbackAdServer::QueuePath)[0].body)["idfa"], kDeviceId);
  EXPECT_EQ(ads.http.RequestCount("/pages/interstitial.html"), 1);
  EXPECT_EQ(ads.http.RequestCount("/clips/com.example.untracked.mp4"), 1);

  // The interstitial: shown (its impression address is requested), clicked through the 302 to
  // the store app, closed by the user.
  const auto interstitial = crossPromo->GetAd<Interstitial>();
  ASSERT_TRUE(interstitial);
  std::vector<std::string> seen;
  interstitial->Shown() += [&] { seen.push_back("interstitial shown"); };
  interstitial->Clicked() += [&] { seen.push_back("interstitial clicked"); };
  interstitial->Hidden() += [&] { seen.push_back("interstitial hidden"); };
  interstitial->Show();
  // The click's dispatch waits for the tracking server, so it may end after the close.
  ASSERT_TRUE(RunUntil([&] { return interstitial->isDestroyed() && seen.size() == 3; }));
  EXPECT_EQ(seen.front(), "interstitial shown");
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "interstitial clicked"), 1);
  EXPECT_TRUE(ads.http.WaitForRequests("/impression/com.example.tracked", 1));
  EXPECT_EQ(ads.http.RequestCount("/click/com.example.tracked"), 1);
  EXPECT_EQ(engine::Application::openedUrls(),
            (std::vector<std::string>{"market://details?id=com.example.tracked"}));
  EXPECT_TRUE(interstitial->currentlyDisplayedAdInfo().alreadyClicked);

  // The rewarded ad has no impression address: its display is reported as an event instead.
  const auto rewarded = crossPromo->GetAd<Rewarded>();
  ASSERT_TRUE(rewarded);
  std::vector<bool> results;
  rewarded->HiddenWithResult() += [&](bool reward) { results.push_back(reward); };
  rewarded->Show();
  ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_TRUE(rewarded->GrantReward());
  ASSERT_TRUE(RunUntil([&] {
    return ads.http.RequestCount(LoopbackAdServer::EventPath) == 1 && engine::Application::openedUrls().size() == 2;
  }));
  const auto event = nlohmann::json::parse(ads.http.Requests(LoopbackAdServer::EventPath)[0].body);
  EXPECT_EQ(event["event_type"], "display");
  EXPECT_EQ(event["placement_name"], "rewarded");
  EXPECT_EQ(event["promoted_app_id"], "com.example.untracked");
  EXPECT_EQ(event["tracking_idfa"], kDeviceId);
  EXPECT_EQ(engine::Application::openedUrls().back(), "market://details?id=com.example.untracked");

  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
  EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
  EXPECT_FALSE(log.Contains(kDeviceId)) << "the identifier never reaches the log in clear";
}

}  // namespace
