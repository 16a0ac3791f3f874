/*
 * Plays timed show, hide and tap steps against a provider whose banner loads are scripted, then
 * compares the events heard, the number of loads and the final visibility. The table lists the
 * fills in the order the loads consume them, and the test body turns step times into driver runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sdk/mediation/provider_fixture.h"

namespace {

using namespace sdk_testing;

struct BannerStep {
  float at;             // seconds after the first step
  const char* action;   // "show", "hide" or "tap"
};

struct BannerCase {
  const char* name;
  std::vector<IronSourceFill> fills;  // of the banner loads, in order
  std::vector<BannerStep> steps;
  Strings heard;       // by 8 s after the first step
  std::size_t loads;   // loadBanner calls by then
  bool visible;        // on the screen at the end
};

IronSourceFill Loaded(double seconds) { return IronSourceFill::Filled(0.001, seconds); }
IronSourceFill Failed(double seconds) {
  return IronSourceFill::Failed({IronSourceError::NoFill, "no banner"}, seconds);
}

const BannerCase kBannerCases[] = {
    {"AWantedBannerIsShownOnceWhenItLoads", {Loaded(0.5)}, {{0, "show"}}, {"BannerShow"}, 1, true},
    {"ABannerNoLongerWantedWhileLoadingIsHiddenWhenItLoads", {Loaded(0.5)}, {{0, "show"}, {0.2f, "hide"}},
     {"BannerHide"}, 1, false},
    {"AShowWithinFiveSecondsOfItsLoadIsIgnored", {Loaded(3)}, {{0, "show"}, {0.5f, "hide"}, {2, "show"}},
     {"BannerHide"}, 1, false},
    {"AHiddenBannerShowsAgainWithoutALoad", {Loaded(0.5)}, {{0, "show"}, {1, "hide"}, {2, "show"}},
     {"BannerShow", "BannerHide", "BannerShow"}, 1, true},
    {"FailedLoadsAreRetriedAfterAGrowingPauseWhileWanted", {Failed(0.1), Failed(0.1), Loaded(0.1)}, {{0, "show"}},
     {"BannerIsNotShown", "BannerIsNotShown", "BannerShow"}, 3, true},
    {"AFailedLoadIsNotRetriedOnceUnwanted", {Failed(0.5)}, {{0, "show"}, {0.2f, "hide"}}, {"BannerIsNotShown"}, 1, false},
    {"ATapOnTheBannerIsReportedWithTheNetwork", {Loaded(0.5)}, {{0, "show"}, {1, "tap"}},
     {"BannerShow", "ClickOnBanner IronSource"}, 1, true},
};

class BannerTest : public ProviderTest, public testing::WithParamInterface<BannerCase> {};

TEST_P(BannerTest, TheBannerFollowsTheWishAndItsLoads) {
  const BannerCase& c = GetParam();
  mediation->ScriptFills(IronSourceAdUnit::Banner, c.fills);
  StartProvider();
  // Called only to discard what the start reported, so the later comparison covers the steps
  // alone.
  Heard();
  float elapsed = 0;
  for (const BannerStep& step : c.steps) {
    // Step times are absolute, so only the difference is run: steps at 0, 0.5 and 2 s run 0, 0.5
    // and 1.5 s, and the final run adds 6 s. Steps must therefore be in rising order and end by 8
    // s.
    driver.RunFor(step.at - elapsed);
    elapsed = step.at;
    // Converted to a string so that the comparisons below look at the text and not at pointers.
    const std::string action = step.action;
    if (action == "show") Provider()->ShowBanner();
    if (action == "hide") Provider()->HideBanner();
    if (action == "tap") mediation->TapBanner();
  }
  driver.RunFor(8 - elapsed);
  EXPECT_EQ(Heard(), c.heard);
  EXPECT_EQ(mediation->CallsOf("loadBanner").size(), c.loads);
  EXPECT_EQ(mediation->isBannerVisible(), c.visible);
  // The provider's own idea of visibility must agree with what the mediation SDK shows.
  EXPECT_EQ(Provider()->isBannerVisible(), c.visible);
}

INSTANTIATE_TEST_SUITE_P(Banners, BannerTest, testing::ValuesIn(kBannerCases),
                         [](const testing::TestParamInfo<BannerCase>& info) { return std::string(info.param.name); });

}  // namespace
