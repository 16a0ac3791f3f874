/*
 * Checks how the ad-server connector's impression target reports a shown ad that has no impression
 * address: one display event posted to the server, named by the ad unit. Each test first settles
 * the advertising-identifier consent, then starts the target, then runs impressions and reads the
 * posted bodies or the log. The cases cover which ads and units the target takes, how failed
 * deliveries are logged with the identifier masked, and which identifier is sent before and after
 * consent is granted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "crosspromo/ad_server/yarv_impression_target.h"
#include "crosspromo/service/argument_out_of_range_exception.h"
#include "tests/crosspromo/ad_server/yarv_fixture.h"
#include "tests/support/closed_loopback_port.h"

namespace {

using namespace yarv_testing;

class YarvImpressionTargetTest : public YarvTest {
 protected:
  // The core is configured with the fixture's waterfall source instead of the connector's, so the
  // tests concern the target's events and not queue requests.
  YarvImpressionTargetTest() { StartCoreWith({}, FixtureWaterfallSource::FullName); }
  ~YarvImpressionTargetTest() override {
    if (target) target->Deinitialize();
  }

  // Replaces the held target without deinitializing it, so a test that starts a second one must
  // first call Deinitialize on the old one; the destructor reaches just the last. The steps give
  // start-up work frames to run in.
  std::shared_ptr<YarvImpressionTarget> StartTarget() {
    target = std::make_shared<YarvImpressionTarget>();
    target->Initialize();
    Step(5);
    return target;
  }
  // The record of an ad whose offer had no impression address, as the connector files it.
  static DisplayedAdInfo Info() {
    DisplayedAdInfo info;
    info.placementIdentifier = "default";
    info.promotedAppId = "com.example.promoted";
    info.promotedAppName = "Promoted";
    info.promotedMediaType = "game";
    info.creationId = "https://cdn.example/clip.mp4";
    // Two addresses show that the event's url field carries the first click address.
    info.clickTrackingUrls = {"https://track.example/click", "https://track.example/second"};
    // One empty string stands for the absent address; the list itself is not empty.
    info.impressionTrackingUrls = {""};
    return info;
  }
  bool Run(AdUnit unit, const DisplayedAdInfo& info) {
    const auto impression = target->ExecuteImpression(unit, info);
    EXPECT_TRUE(RunUntil([&] { return impression.IsCompleted(); }));
    return impression.Result();
  }

  std::shared_ptr<YarvImpressionTarget> target;
};

TEST_F(YarvImpressionTargetTest, AnAdWithoutImpressionAddressPostsOneDisplayEventNamedByItsUnit) {
  DecideIdentifierConsent(true);
  StartTarget();
  const std::pair<AdUnit, const char*> units[] = {{AdUnit::EmbeddedSquare, "default"},
                                                  {AdUnit::Banner, "banner"},
                                                  {AdUnit::Interstitial, "interstitial"},
                                                  {AdUnit::Rewarded, "rewarded"}};
  for (const auto& [unit, placement] : units) {
    EXPECT_TRUE(Run(unit, Info())) << placement;
    // The newest event is the last body, so each round compares the one its own unit posted.
    EXPECT_EQ(Bodies(LoopbackAdServer::EventPath).back(),
              (nlohmann::json{{"tracking_idfa", kDeviceId},
                              {"tracking_idfv", nullptr},
                              {"app_id", appId()},
                              {"event_type", "display"},
                              {"placement_name", placement},
                              {"promoted_app_name", "Promoted"},
                              {"promoted_app_id", "com.example.promoted"},
                              {"promoted_app_type", "game"},
                              {"url", "https://track.example/click"},
                              {"asset", "https://cdn.example/clip.mp4"}}));
  }
  EXPECT_EQ(ads.http.RequestCount(LoopbackAdServer::EventPath), 4);

  // An ad with an impression address is another target's; a unit without a placement name is
  // refused.
  DisplayedAdInfo tracked = Info();
  tracked.impressionTrackingUrls = {"https://track.example/impression"};
  EXPECT_FALSE(Run(AdUnit::Interstitial, tracked));
  // The refusal is already in the returned task, with no frame run in between; Result rethrows it.
  const auto refused = target->ExecuteImpression(AdUnit::MoreGames, Info());
  ASSERT_TRUE(refused.IsFaulted());
  try {
    refused.Result();
    ADD_FAILURE() << "the more-games unit has no placement name";
  } catch (const ArgumentOutOfRangeException& error) {
    EXPECT_EQ(error.paramName(), "adUnit");
  }
  EXPECT_EQ(ads.http.RequestCount(LoopbackAdServer::EventPath), 4);
}

TEST_F(YarvImpressionTargetTest, TheEventCountsAsHandledWhateverTheServerAnswersAndHidesTheIdentifier) {
  DecideIdentifierConsent(true);
  StartTarget();
  ads.http.Handle(LoopbackAdServer::EventPath, [](const httplib::Request& request, httplib::Response& response) {
    response.status = 500;
    // Echoing the body puts the identifier into the answer as well as the payload, so both logged
    // texts must be masked.
    response.set_content("failed for " + request.body, "text/plain");
  });
  EXPECT_TRUE(Run(AdUnit::Interstitial, Info()));
  EXPECT_EQ(log.Count(engine::LogType::Error, "[yarv] Impression event failed server-side.\nHttp code:500\nMessage:\nfailed for "
                                              "{\"tracking_idfa\":\"(hidden)\""),
            1);
  EXPECT_TRUE(log.Contains("\nPayload: {\"tracking_idfa\":\"(hidden)\""));
  EXPECT_FALSE(log.Contains(kDeviceId));

  // No server at all: a warning, and still handled.
  testing_support::ClosedLoopbackPort closed;
  Ship(services_testing::ConsentConfig(false, R"("CrossPromo.Yarv": {"serviceUrl": ")" + closed.url("/") + R"("})"));
  Tessarin::Config::ConfigTools::ResetConfigCache();
  // The new service address reaches the target through a fresh start: the node is shipped again,
  // the cached configuration dropped, and the old target closed before its replacement
  // initializes.
  target->Deinitialize();
  StartTarget();
  EXPECT_TRUE(Run(AdUnit::Banner, Info()));
  EXPECT_EQ(log.Count(engine::LogType::Warning, "[yarv] Failed to send impression event.\nException:TransportError"), 1);
}

TEST_F(YarvImpressionTargetTest, TheIdentifierIsSentOnlyWhileItsConsentIsGranted) {
  DecideIdentifierConsent(false);
  StartTarget();
  EXPECT_TRUE(Run(AdUnit::Rewarded, Info()));
  EXPECT_EQ(Bodies(LoopbackAdServer::EventPath).back()["tracking_idfa"], kZeroId);

  // The consent becomes granted: the target fetches the identifier and sends it from then on.
  auto script = device->advertisingId().script();
  script.limitAdTracking = false;
  device->advertisingId().SetScript(script);
  const auto ask = Service<Tessarin::Consent::IConsentService>()->AskForConsentAsync(ConsentType::AdvertisingIdentifier);
  ASSERT_TRUE(services_testing::Await(driver, ask));
  // Granting consent does not hand over the identifier at once, so frames run until the target
  // holds it.
  ASSERT_TRUE(RunUntil([&] { return target->idfa() == kDeviceId; }));
  EXPECT_TRUE(Run(AdUnit::Rewarded, Info()));
  EXPECT_EQ(Bodies(LoopbackAdServer::EventPath).back()["tracking_idfa"], kDeviceId);
}

}  // namespace
