#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/pacing/banner_mechanism.h"
#include "tests/sdk/pacing/pacing_fixture.h"

namespace {

using namespace pacing_testing;
using platform::android::WebViewKind;
using Tessarin::CrossPromo::Banner;
using Vexta::BannerMechanism;
using Vexta::VEXTA;

class BannerMechanismTest : public PacingTest {
 protected:
  BannerMechanism& banner() { return *BannerMechanism::Instance(); }

  // The identifiers of the cross-promotion banners the phone was asked to show, in order.
  std::vector<std::string> CrossPromoBannersShown() {
    std::vector<std::string> ids;
    for (const auto& show : device->webViews().shows()) {
      if (show.kind == WebViewKind::Banner) ids.push_back(show.adId);
    }
    return ids;
  }

  // Runs one refresh period (a little more) and answers what showed in it: C a cross-promotion
  // banner, P the provider's, - nothing new.
  std::string NextPeriod(float seconds) {
    const int providerShows = provider()->bannerShows;
    const int crossPromoShows = CrossPromoShows(WebViewKind::Banner);
    driver.RunFor(seconds + 0.1f);
    if (CrossPromoShows(WebViewKind::Banner) > crossPromoShows) return "C";
    return provider()->bannerShows > providerShows ? "P" : "-";
  }
};

// Which banner each show brings, the first one and then one per refresh period.
TEST_F(BannerMechanismTest, EveryIntervalthShowIsACrossPromotionTurnAndARefreshIsAShow) {
  struct Row {
    const char* interval;
    const char* shows;
  };
  const Row rows[] = {{"3", "CPPCPPC"}, {"-2", "PPPPPPP"}, {"0", "P------"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("interval ") + row.interval);
    stock[AdUnit::Banner] = -1;
    Start({{"BannerRefreshTime", "20"}, {"YarvBannerInterval", row.interval}});
    const int providerShows = provider()->bannerShows;
    const int crossPromoShows = CrossPromoShows(WebViewKind::Banner);
    VEXTA::ShowBanner();
    std::string shows = CrossPromoShows(WebViewKind::Banner) > crossPromoShows ? "C"
                        : provider()->bannerShows > providerShows    ? "P"
                                                                      : "-";
    while (shows.size() < 7) shows += NextPeriod(20);
    EXPECT_EQ(shows, row.shows);
    NewRun();
  }
}

// The refresh period at each show: 20 s for nothing or 0, a warning and the last good period
// for a text that is not a number.
TEST_F(BannerMechanismTest, TheRefreshPeriodFallsBackTo20SecondsOrItsLastGoodValue) {
  struct Row {
    const char* first;
    const char* second;
    float periods[2];
    int warnings;
  };
  const Row rows[] = {{"0", "", {20, 20}, 0}, {"abc", "25.5", {20, 25.5f}, 1}, {"30", "abc", {30, 30}, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.first) + " then " + row.second);
    Start({{"BannerRefreshTime", row.first}, {"YarvBannerInterval", "1"}});
    log.Clear();
    VEXTA::ShowBanner();
    EXPECT_FLOAT_EQ(banner().refreshTimer(), row.periods[0]);
    Reload({{"BannerRefreshTime", row.second}, {"YarvBannerInterval", "1"}});
    VEXTA::HideBanner();
    VEXTA::ShowBanner();
    EXPECT_FLOAT_EQ(banner().refreshTimer(), row.periods[1]);
    EXPECT_EQ(log.Count(engine::LogType::Warning, BannerMechanism::RefreshParseWarning), row.warnings);
    NewRun();
  }
}

// A cross-promotion banner comes back at the next turn until it has been on screen longer than
// one period; then it is destroyed and a new one is asked for.
TEST_F(BannerMechanismTest, ACrossPromotionBannerIsReusedUntilItHasBeenOnScreenAPeriod) {
  stock[AdUnit::Banner] = -1;
  Start({{"BannerRefreshTime", "20"}, {"YarvBannerInterval", "1"}});
  VEXTA::ShowBanner();
  driver.RunFor(12);
  VEXTA::HideBanner();
  EXPECT_FALSE(handedOut[AdUnit::Banner][0]->isDestroyed());
  VEXTA::ShowBanner();
  driver.RunFor(9);
  VEXTA::HideBanner();
  EXPECT_TRUE(handedOut[AdUnit::Banner][0]->isDestroyed());
  EXPECT_EQ(banner().currentlyDisplayedCrossPromoBanner(), nullptr);
  VEXTA::ShowBanner();
  EXPECT_EQ(CrossPromoBannersShown(), (std::vector<std::string>{"ad-1", "ad-1", "ad-2"}));
}

// A cross-promotion banner the phone replaced, or whose show failed, is never shown again.
TEST_F(BannerMechanismTest, ABannerThatIsGoneOrFailedIsDroppedForANewOne) {
  struct Row {
    const char* name;
    void (*lose)(Banner&);
  };
  const Row rows[] = {{"replaced on the phone", [](Banner& ad) { ad.MarkOverridden(); }},
                      {"not displayed", [](Banner& ad) { ad.OnDisplayResult(false); }}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    stock[AdUnit::Banner] = -1;
    handedOut.clear();
    Start({{"BannerRefreshTime", "20"}, {"YarvBannerInterval", "1"}});
    VEXTA::ShowBanner();
    row.lose(*Last<Banner>(AdUnit::Banner));
    // Well within its period, so a banner still there would come back.
    driver.RunFor(5);
    VEXTA::HideBanner();
    VEXTA::ShowBanner();
    EXPECT_EQ(CrossPromoBannersShown(), (std::vector<std::string>{"ad-1", "ad-2"}));
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
    NewRun();
  }
}

// The provider's own banner may show during a cross-promotion turn; it is hidden at once.
TEST_F(BannerMechanismTest, TheProvidersBannerIsHiddenDuringACrossPromotionTurn) {
  stock[AdUnit::Banner] = -1;
  Start({{"YarvBannerInterval", "2"}});
  VEXTA::ShowBanner();
  ASSERT_TRUE(banner().yarvOnScreen());
  const int hides = provider()->bannerHides;
  provider()->bannerShow.Invoke();
  EXPECT_EQ(provider()->bannerHides, hides + 1);
}

// Full-screen ads hide the banner and their end brings back only a banner the game still wants.
TEST_F(BannerMechanismTest, AFullScreenAdsEndBringsBackOnlyAWantedBanner) {
  for (const bool hiddenByTheGame : {false, true}) {
    SCOPED_TRACE(hiddenByTheGame ? "hidden by the game" : "wanted");
    Start({{"YarvBannerInterval", "0"}});
    VEXTA::ShowBanner();
    VEXTA::ShowRewarded("piggy_fill_reward");
    EXPECT_FALSE(banner().bannerOnScreen());
    if (hiddenByTheGame) VEXTA::HideBanner();
    provider()->videoCanceled.Invoke();
    EXPECT_EQ(banner().bannerOnScreen(), !hiddenByTheGame);
    NewRun();
  }
}

// A show asked for before ads initialization is forgotten; one asked for while the provider
// is being made waits for it and then counts as a show, so a full-screen ad still hides it.
TEST_F(BannerMechanismTest, AShowBeforeTheProviderWaitsForItAndThenCounts) {
  ShipApp(AttributionKeys());
  ServeRemote({{"BannerRefreshTime", "30"}});
  VEXTA::StartVEXTA();
  ASSERT_TRUE(driver.RunUntil([] { return BannerMechanism::Instance() != nullptr; }, 10));
  ASSERT_FALSE(VEXTA::InitializationComplete());
  VEXTA::ShowBanner();
  EXPECT_FALSE(banner().bannerShouldBeShowed());

  engine::Subscription early = VEXTA::InitializationStartEvent().Subscribe([] { VEXTA::ShowBanner(); });
  ASSERT_TRUE(driver.RunUntil([] { return VEXTA::InitializationComplete(); }, 10));
  EXPECT_TRUE(banner().bannerQueued());
  EXPECT_EQ(banner().count(), 0);
  driver.RunFor(1.1f);
  EXPECT_EQ(provider()->bannerShows, 1);
  EXPECT_EQ(banner().count(), 1);
  EXPECT_TRUE(banner().bannerOnScreen());
  const int hides = provider()->bannerHides;
  VEXTA::ShowInterstitial("interstitial");
  EXPECT_EQ(provider()->bannerHides, hides + 1);
  EXPECT_FALSE(banner().bannerOnScreen());
}

// A failure inside the refresh is logged and the next period refreshes again.
TEST_F(BannerMechanismTest, AFailureInsideTheRefreshIsLoggedAndTheRefreshGoesOn) {
  stock[AdUnit::Banner] = -1;
  Start({{"BannerRefreshTime", "20"}, {"YarvBannerInterval", "1"}});
  VEXTA::ShowBanner();
  Vexta::CrossPromoAds::SetSource([](AdUnit) -> std::shared_ptr<IAd> { throw std::runtime_error("no queue"); });
  Last<Banner>(AdUnit::Banner)->MarkOverridden();
  driver.RunFor(20.1f);
  EXPECT_EQ(log.Count(engine::LogType::Error, "the banner refresh failed: no queue"), 1);
  Vexta::CrossPromoAds::SetSource([this](AdUnit unit) { return HandOut(unit); });
  EXPECT_EQ(NextPeriod(20), "C");
}

}  // namespace
