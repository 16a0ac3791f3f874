/*
 * Checks the provider that has no ad network behind it: it reports nothing as ready, and its
 * failure events for videos and banners come a step after the request, not inside the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/facade/vexta.h"
#include "sdk/mediation/no_fill_ads_provider.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using Vexta::VEXTA;

class NoFillAdsProviderTest : public sdk_testing::SdkTest {};

TEST_F(NoFillAdsProviderTest, NothingIsEverReadyAndEveryShowSaysSoAtTheEndOfItsFrame) {
  StartUntilAds();
  Vexta::IAdsProvider* provider = VEXTA::Instance()->adsProvider();
  ASSERT_TRUE(provider);
  EXPECT_TRUE(log.Contains(Vexta::NoFillAdsProvider::NoNetworkInfo));
  EXPECT_FALSE(provider->IsInterstitialReady("level_end"));
  EXPECT_FALSE(provider->IsVideoAvailable("double_money"));
  EXPECT_FALSE(provider->IsVideoShowed());

  std::vector<std::string> heard;
  engine::Subscription fail = provider->VideoFailEvent().Subscribe([&](const std::string& p) { heard.push_back("video fail " + p); });
  engine::Subscription banner = provider->BannerIsNotShownEvent().Subscribe([&] { heard.push_back("no banner"); });
  engine::Subscription ad = provider->AdFailEvent().Subscribe([&] { heard.push_back("ad fail"); });
  provider->ShowVideo("double_money");
  provider->ShowBanner();
  provider->ShowAdWithLocation("level_end");
  // Still empty here, so a caller is not called back while it is inside its own show request.
  EXPECT_TRUE(heard.empty());
  Step();
  // The interstitial request adds no entry: "ad fail" is subscribed to so that such an event would
  // be noticed.
  EXPECT_EQ(heard, (std::vector<std::string>{"video fail double_money", "no banner"}));
}

}  // namespace
