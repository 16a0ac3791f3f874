/*
 * Checks that LocalAdFilter holds back the promotion of a game that is already installed, allows
 * it when the question cannot be answered, and reuses an answer for a limited time. The fixture
 * scripts the device's package queries and moves the clock, and counting the bridge calls shows
 * when a kept answer was used.
 */
#include <gtest/gtest.h>

#include "crosspromo/service/local_ad_filter.h"
#include "platform/android/bridge/java_exception.h"
#include "platform/android/device/package_queries.h"
#include "tests/crosspromo/crosspromo_fixture.h"

namespace {

using namespace crosspromo_testing;

class LocalAdFilterTest : public CrossPromoTest {
 protected:
  std::size_t LaunchIntentQueries() const {
    return device->CallsOf(platform::android::kPackageManagerClass, "getLaunchIntentForPackage").size();
  }
  static AdFilterArgs Args(const std::string& bundleId) { return AdFilterArgs{bundleId, bundleId, {}, {}, "Game"}; }

  LocalAdFilter filter;
};

TEST_F(LocalAdFilterTest, AnInstalledGameIsNotPromotedAndAnythingThatFailsCountsAsNotInstalled) {
  SetInstalled("com.example.installed", true);
  EXPECT_FALSE(filter.CanShowAd(Args("com.example.installed")));
  EXPECT_TRUE(filter.CanShowAd(Args("com.example.other")));

  device->ThrowOnCall(platform::android::kPackageManagerClass, "getLaunchIntentForPackage",
                      "java.lang.SecurityException", "not allowed");
  // Each check here asks about another bundle id, since an answer kept for an earlier one would
  // hide the new script.
  EXPECT_TRUE(filter.CanShowAd(Args("com.example.refused")));

  auto script = device->packages().script();
  script.hasActivity = false;
  device->packages().SetScript(script);
  EXPECT_TRUE(filter.CanShowAd(Args("com.example.nowhere")));
}

TEST_F(LocalAdFilterTest, AnAnswerIsKeptForAFewSecondsSoRepeatedChecksMakeNoBridgeCalls) {
  EXPECT_TRUE(filter.CanShowAd(Args("com.example.game")));
  const std::size_t asked = LaunchIntentQueries();
  EXPECT_EQ(asked, 1u);
  auto script = device->packages().script();
  // The game is now installed, so a new query would turn the answer to false; the loop passes
  // because the earlier answer is still in use.
  script.installed.insert("com.example.game");
  device->packages().SetScript(script);
  for (int frame = 0; frame < 120; ++frame) {  // two seconds of per-frame checks
    EXPECT_TRUE(filter.CanShowAd(Args("com.example.game")));
    Step();
  }
  EXPECT_EQ(LaunchIntentQueries(), asked);

  // A whole lifetime is added to the frames already stepped, so the answer has expired.
  clock->Advance(LocalAdFilter::AnswerLifetime);
  EXPECT_FALSE(filter.CanShowAd(Args("com.example.game"))) << "an expired answer is asked for again";
  EXPECT_EQ(LaunchIntentQueries(), asked + 1);
}

}  // namespace
