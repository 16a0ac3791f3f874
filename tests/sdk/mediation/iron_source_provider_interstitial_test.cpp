/*
 * Checks what the game hears from the provider when it shows interstitials, and when the provider
 * asks the network for the next load. The table-driven test scripts fills and a show, drops the
 * events of the start and compares those that follow. The other tests measure the pause between
 * failed loads, the formula behind that pause and the guard against loads that come too close
 * together. Times are those of the test driver, so scripted durations must fit the periods it is
 * run for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sdk/mediation/provider_fixture.h"

namespace {

using namespace sdk_testing;

class IronSourceProviderInterstitialTest : public ProviderTest {};

struct ShowCase {
  const char* name;
  // A successful show uses up one fill and the load after it needs another, so rows that expect a
  // cached event after the end list two.
  std::vector<IronSourceFill> fills;  // of the interstitial loads, in order
  IronSourceShow show;
  bool capped = false;             // "level_end" has reached its cap
  bool secondShow = false;         // asked again while the first runs
  bool initialized = true;         // the mediation SDK completed its initialization
  Strings heard;                   // the provider's events after the show was asked for
};

// The two seconds leave room in the test's 3.5 second run for the close and the next load.
IronSourceShow Shown(bool clicked = false) {
  IronSourceShow show;
  show.durationSeconds = 2;
  show.clicked = clicked;
  return show;
}

IronSourceShow Failing() {
  IronSourceShow show;
  show.failure = IronSourceError{IronSourceError::NoFill, "the ad's creative failed"};
  return show;
}

const IronSourceFill kFill = IronSourceFill::Filled(0.01, 0.1);
const IronSourceFill kPending = IronSourceFill::NoFill(1000);  // a load that does not end during the test

// The expected lists begin after the start's own events were dropped, so a
// "GetInterstitialRequest" here belongs to a load later than the first one. With a second show the
// "AdFail" comes between the display and the end of the first ad, which runs on undisturbed.
const ShowCase kShowCases[] = {
    {"AReadyOneShowsAndClosesThenTheNextLoads", {kFill, kFill}, Shown(true), false, false, true,
     {"InterstitialDisplay level_end", "InterstitialClicked", "EndOfAd", "GetInterstitialRequest",
      "InterstitialCachedSuccessful"}},
    {"AShowThatFailsAnswersWithFailureAndLoadsAgain", {kFill, kFill}, Failing(), false, false, true,
     {"AdFail", "GetInterstitialRequest", "InterstitialCachedSuccessful"}},
    // The silent shows of the network's plain rules are answered, so a paused game hears back.
    {"NothingReadyAnswersWithFailure", {kPending}, Shown(), false, false, true, {"AdFail"}},
    {"ACappedPlacementAnswersWithFailure", {kFill}, Shown(), true, false, true,
     {"GetInterstitialRequest", "InterstitialCachedSuccessful", "AdFail"}},
    {"AShowWhileOneRunsAnswersTheSecondWithFailure", {kFill, kFill}, Shown(), false, true, true,
     {"InterstitialDisplay level_end", "AdFail", "EndOfAd", "GetInterstitialRequest", "InterstitialCachedSuccessful"}},
    {"AShowBeforeInitializationAnswersWithFailure", {}, Shown(), false, false, false, {"AdFail"}},
};

class InterstitialShowTest : public IronSourceProviderInterstitialTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(InterstitialShowTest, EveryShowEndsInAnEventOfItsOutcome) {
  const ShowCase& c = GetParam();
  // The script has to be set before the start, because the provider loads its first interstitial
  // by itself once it is initialized.
  mediation->ScriptFills(IronSourceAdUnit::Interstitial, c.fills);
  mediation->SetShow(IronSourceAdUnit::Interstitial, c.show);
  mediation->SetPlacementCapped(IronSourceAdUnit::Interstitial, "level_end", c.capped);
  // With initialization put off this far, StartProvider must be told not to wait for it, or its
  // five second limit would fail the test.
  if (!c.initialized) mediation->SetInitializationSeconds(1000);
  StartProvider({}, {}, c.initialized);
  driver.RunFor(1.0f);  // the first load has ended
  Heard();

  IronSourceProvider& provider = *Provider();
  provider.ShowAdWithLocation("level_end");
  if (c.secondShow) provider.ShowAdWithLocation("level_end");
  // Covers the longest row: a two second show and then a 0.1 second load, 2.1 seconds in all.
  driver.RunFor(3.5f);
  EXPECT_EQ(Heard(), c.heard);
  EXPECT_FALSE(provider.isAdShow());
}

INSTANTIATE_TEST_SUITE_P(Shows, InterstitialShowTest, testing::ValuesIn(kShowCases),
                         [](const testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

TEST_F(IronSourceProviderInterstitialTest, FailedLoadsAreRetriedAfterAGrowingPauseUntilOneIsReady) {
  // Answers without delay, so the time between two requests is the retry pause alone.
  const IronSourceFill noFill = IronSourceFill::NoFill(0);
  mediation->ScriptFills(IronSourceAdUnit::Interstitial, {noFill, noFill, noFill, IronSourceFill::Filled(0.01, 0)});
  StartProvider();
  std::vector<float> requestedAt;
  for (int load = 0; load < 4; ++load) {
    // Waits for call number load + 1; the ten second limit is well above the longest pause here,
    // about 2.83 seconds. A failed wait ends the test, so the indexes used below exist.
    ASSERT_TRUE(driver.RunUntil([&] { return mediation->CallsOf("loadInterstitial").size() > static_cast<std::size_t>(load); }, 10.0f));
    requestedAt.push_back(Now());
  }
  // Lets the fourth load's success be heard, which also sets the attempt count back to 0.
  Step(2);
  EXPECT_NEAR(requestedAt[1] - requestedAt[0], 1.41f, 0.1f);
  EXPECT_NEAR(requestedAt[2] - requestedAt[1], 2.0f, 0.1f);
  EXPECT_NEAR(requestedAt[3] - requestedAt[2], 2.83f, 0.1f);
  EXPECT_EQ(Provider()->retryInterstitialAttempt(), 0);
  EXPECT_EQ(Heard(), (Strings{"GetInterstitialRequest", "InterstitialCachedFail", "GetInterstitialRequest",
                              "InterstitialCachedFail", "GetInterstitialRequest", "InterstitialCachedFail",
                              "GetInterstitialRequest", "InterstitialCachedSuccessful"}));
}

// The pause is the square root of two to the power of the attempt: attempt 4 gives 4 seconds and
// attempt 13 gives 90.51. Attempt 14 would give 128 and is cut to 120, and attempt 1000 checks
// that a huge power still ends at the limit.
TEST(IronSourceProviderRetryTest, ThePauseGrowsByTheSquareRootOfTwoUpToTwoMinutes) {
  const struct {
    int attempt;
    float seconds;
  } cases[] = {{1, 1.414f}, {2, 2}, {3, 2.828f}, {4, 4}, {13, 90.51f}, {14, 120}, {1000, 120}};
  for (const auto& c : cases) EXPECT_NEAR(IronSourceProvider::RetrySeconds(c.attempt), c.seconds, 0.01f) << c.attempt;
}

TEST_F(IronSourceProviderInterstitialTest, ALoadWithinFiveSecondsOfTheLastIsHeldBack) {
  // Loads that do not end keep retries and ready ads out of the count, and manual caching keeps
  // out the provider's own loads.
  mediation->SetDefaultFill(IronSourceAdUnit::Interstitial, kPending);
  StartProvider({{"manual_interstitial_caching", "<true/>"}});
  const struct {
    float gap;
    std::size_t loads;
  } cases[] = {{3, 1}, {6, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gap);
    // Read before the waits, so a load that was merely postponed in the first case would turn up
    // in the count of the second.
    const std::size_t before = mediation->CallsOf("loadInterstitial").size();
    driver.RunFor(IronSourceProvider::ResetAdsCacheTime + 1);  // past the guard of the case before
    Provider()->StartCachingInterstitial();
    driver.RunFor(c.gap);
    Provider()->StartCachingInterstitial();
    EXPECT_EQ(mediation->CallsOf("loadInterstitial").size() - before, c.loads);
  }
}

}  // namespace
