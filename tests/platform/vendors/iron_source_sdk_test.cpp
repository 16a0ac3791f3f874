/*
 * Drives a simulated ad mediation SDK through initialization, loads, shows and banners, and
 * compares the callbacks a listener hears with exact lists. Fills and shows are scripted up front,
 * and the engine's driver then moves time to just before and just after each moment of interest.
 * Most callbacks are noted as strings, which the tests take and clear between steps so that each
 * comparison covers one stretch of time. Impressions come on another thread, so the tests wait for
 * them before reading them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/vendors/ironsource/simulated_iron_source_sdk.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace platform::vendors;
using Strings = std::vector<std::string>;

// Hears every call of the SDK, with the thread it came on.
class Listener final : public IronSourceListener {
 public:
  void onSdkInitializationCompleted() override { Note("initialized"); }
  void onImpressionDataReady(const IronSourceImpressionData& impression) override {
    // Impressions arrive away from the test's thread and may overlap, so both lists are filled
    // under one lock and stay in step.
    std::lock_guard lock(mutex_);
    impressions.push_back(impression);
    impressionThreads.push_back(std::this_thread::get_id());
  }
  void onSegmentReceived(const std::string&) override { Note("segment"); }
  void onRewardedVideoAdOpened() override { Note("rewarded opened"); }
  void onRewardedVideoAdRewarded(const IronSourcePlacement& placement) override {
    Note("rewarded " + placement.placementName + " " + placement.rewardName);
  }
  void onRewardedVideoAdClosed() override { Note("rewarded closed"); }
  void onRewardedVideoAvailabilityChanged(bool available) override { Note(available ? "available" : "unavailable"); }
  void onRewardedVideoAdStarted() override { Note("rewarded started"); }
  void onRewardedVideoAdEnded() override { Note("rewarded ended"); }
  void onRewardedVideoAdShowFailed(const IronSourceError& error) override { Note("rewarded show failed " + std::to_string(error.code)); }
  void onInterstitialAdReady() override { Note("interstitial ready"); }
  void onInterstitialAdClosed() override { Note("interstitial closed"); }
  void onInterstitialAdOpened() override { Note("interstitial opened"); }
  void onInterstitialAdClicked() override { Note("interstitial clicked"); }
  void onInterstitialAdShowFailed(const IronSourceError& error) override {
    Note("interstitial show failed " + std::to_string(error.code));
  }
  void onInterstitialAdLoadFailed(const IronSourceError& error) override {
    Note("interstitial load failed " + std::to_string(error.code));
  }
  void onInterstitialAdShowSucceeded() override { Note("interstitial show succeeded"); }
  void onBannerAdLoaded() override { Note("banner loaded"); }
  void onBannerAdLoadFailed(const IronSourceError& error) override { Note("banner load failed " + std::to_string(error.code)); }
  void onBannerAdClicked() override { Note("banner clicked"); }
  void onBannerAdScreenPresented() override {}
  void onBannerAdScreenDismissed() override {}
  void onBannerAdLeftApplication() override {}

  // Hands over what was heard and leaves the list empty. The thread ids are not cleared, so a test
  // can check at its end the threads of all callbacks noted so far.
  Strings Take() { return std::exchange(heard, {}); }

  Strings heard;
  std::vector<std::thread::id> threads;  // of `heard`
  std::vector<IronSourceImpressionData> impressions;
  std::vector<std::thread::id> impressionThreads;

 private:
  // Takes no lock, which relies on these callbacks coming on the test's own thread.
  void Note(std::string what) {
    heard.push_back(std::move(what));
    threads.push_back(std::this_thread::get_id());
  }
  std::mutex mutex_;
};

class IronSourceSdkTest : public testing_support::EngineTest {
 protected:
  // This is the first entry in the SDK's record of calls, ahead of init.
  IronSourceSdkTest() { sdk->setListener(listener); }

  void Initialize() {
    sdk->init("app-key");
    // Runs 0.6 s, which must be enough for the initialization to complete. The callbacks heard up
    // to then are dropped, so that tests start from an empty list.
    driver.RunFor(0.6f);
    ASSERT_TRUE(sdk->isInitialized());
    listener->Take();
  }

  std::shared_ptr<SimulatedIronSourceSdk> sdk = std::make_shared<SimulatedIronSourceSdk>();
  std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(IronSourceSdkTest, NothingLoadsOrShowsBeforeTheInitializationHasCompleted) {
  for (const char* key : {"", "app-key"}) {
    SCOPED_TRACE(key);
    // Each key gets a new SDK, since the one before may already be initialized.
    sdk = std::make_shared<SimulatedIronSourceSdk>();
    sdk->setListener(listener);
    sdk->init(key);
    sdk->loadInterstitial();
    sdk->showRewardedVideo("p");
    sdk->loadBanner(IronSourceBannerSize::Smart, IronSourceBannerPosition::Bottom);
    Step();
    // All three requests fail by the next frame, in the order they were made, whether the key is
    // valid or not.
    EXPECT_EQ(listener->Take(), (Strings{"interstitial load failed 508", "rewarded show failed 508", "banner load failed 508"}));
    driver.RunFor(2.0f);
    // An empty key never completes; a key does, and the network then loads a rewarded video.
    EXPECT_EQ(sdk->isInitialized(), *key != '\0');
    EXPECT_EQ(listener->Take(), (*key ? Strings{"initialized", "unavailable"} : Strings{}));
  }
}

TEST_F(IronSourceSdkTest, LoadsEndAsScriptedThenAsTheDefaultAndEveryCallIsRecorded) {
  // The first load fills after 0.5 s with a revenue of 0.01 and the second fails after 0.2 s.
  // Later loads use the default fill.
  sdk->ScriptFills(IronSourceAdUnit::Interstitial,
                   {IronSourceFill::Filled(0.01, 0.5), IronSourceFill::Failed({IronSourceError::NoFill, "none"}, 0.2)});
  // Rewarded videos load without being asked for; an answer 1e6 s away keeps their callbacks out
  // of the lists compared here.
  sdk->SetDefaultFill(IronSourceAdUnit::RewardedVideo, IronSourceFill::NoFill(1e6));
  Initialize();
  sdk->loadInterstitial();
  // Checked at 0.4 s and at 0.6 s, on either side of the fill at 0.5 s.
  driver.RunFor(0.4f);
  EXPECT_TRUE(listener->Take().empty());
  driver.RunFor(0.2f);
  EXPECT_EQ(listener->Take(), (Strings{"interstitial ready"}));
  EXPECT_TRUE(sdk->isInterstitialReady());
  sdk->showInterstitial("level_end");
  // Leaves time for the whole interstitial show to open and close by itself.
  driver.RunFor(6.0f);
  sdk->loadInterstitial();
  driver.RunFor(0.3f);
  sdk->loadInterstitial();  // the default fill: no ad after 1 s
  driver.RunFor(1.1f);
  EXPECT_EQ(listener->Take(), (Strings{"interstitial opened", "interstitial show succeeded", "interstitial closed",
                                       "interstitial load failed 509", "interstitial load failed 509"}));
  // Queries such as isInitialized and isInterstitialReady leave no entry; only the calls that act
  // on the SDK are recorded.
  EXPECT_EQ(sdk->ActionNames(), (Strings{"setListener", "init", "loadInterstitial", "showInterstitial",
                                         "loadInterstitial", "loadInterstitial"}));
  EXPECT_EQ(sdk->CallsOf("showInterstitial"), (std::vector<SimulatedIronSourceSdk::Call>{{"showInterstitial", {"level_end"}}}));
}

TEST_F(IronSourceSdkTest, AShowOpensOnTheNextFrameAndClosesAfterItsDurationWithItsImpressionOnAThreadOfItsOwn) {
  // Two scripted fills serve the two shows below. The load after the second show finds the script
  // used up.
  sdk->ScriptFills(IronSourceAdUnit::RewardedVideo, {IronSourceFill::Filled(0.03, 0.1), IronSourceFill::Filled(0.03, 0.1)});
  IronSourceShow show;
  show.durationSeconds = 2;
  sdk->SetShow(IronSourceAdUnit::RewardedVideo, show);
  const struct {
    bool clientSideCallbacks;
    Strings heard;
  } cases[] = {
      // The next video loads after the close (the second time by the default fill, which has none).
      {true, {"rewarded ended", "rewarded p Reward", "rewarded closed", "available"}},
      {false, {"rewarded ended", "rewarded closed"}},
  };
  Initialize();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clientSideCallbacks);
    // The reward callback is heard only with this switched on; the video's end and close are heard
    // either way.
    sdk->setClientSideCallbacks(c.clientSideCallbacks);
    // Longer than the 0.1 s the scripted fill takes, so the next video is ready.
    driver.RunFor(0.2f);
    listener->Take();
    ASSERT_TRUE(sdk->isRewardedVideoAvailable());
    sdk->showRewardedVideo("p");
    // The video is used up as soon as the show is asked for, while the callbacks wait for the next
    // frame.
    EXPECT_FALSE(sdk->isRewardedVideoAvailable());
    Step();
    EXPECT_EQ(listener->heard, (Strings{"unavailable", "rewarded opened", "rewarded started"}));
    listener->Take();
    // Just short of the 2 s the show lasts, so it must still be up and silent.
    driver.RunFor(1.9f);
    EXPECT_TRUE(listener->heard.empty());
    // Passes the close at 2 s and, after the first show, the refill that takes another 0.1 s.
    driver.RunFor(0.3f);
    EXPECT_EQ(listener->Take(), c.heard);
  }
  // Must come before the impressions are read, as they are added on other threads and the reads
  // below take no lock.
  sdk->WaitForImpressions();
  ASSERT_EQ(listener->impressions.size(), 2u);
  const IronSourceImpressionData& impression = listener->impressions[0];
  EXPECT_EQ(impression.revenue, 0.03);
  EXPECT_EQ(impression.adUnit, "rewarded_video");
  EXPECT_EQ(impression.placement, "p");
  EXPECT_EQ(impression.allData.value("revenue", 0.0), 0.03);
  // Each impression carries an auction id of its own, even when revenue and placement are the
  // same.
  EXPECT_NE(impression.allData.value("auctionId", ""), listener->impressions[1].allData.value("auctionId", ""));
  EXPECT_NE(listener->impressionThreads[0], std::this_thread::get_id());
  // All other callbacks of the whole test, those during initialization included, came on the
  // test's thread.
  for (const auto& thread : listener->threads) EXPECT_EQ(thread, std::this_thread::get_id());
}

// A show that waits for the person stays up until they close it; a rewarded video earns its
// reward only when it was up for its whole length.
TEST_F(IronSourceSdkTest, AShowForAPersonClosesWhenTheyCloseIt) {
  // The shows last 3 s. Closed after 3.5 s, a rewarded video has ended and pays its reward; closed
  // after 1 s, it only closes. An interstitial has no reward at all.
  const struct {
    IronSourceAdUnit unit;
    float upSeconds;
    Strings heard;
  } cases[] = {
      {IronSourceAdUnit::RewardedVideo, 3.5f, {"rewarded ended", "rewarded p Reward", "rewarded closed"}},
      {IronSourceAdUnit::RewardedVideo, 1.0f, {"rewarded closed"}},
      {IronSourceAdUnit::Interstitial, 1.0f, {"interstitial closed"}},
  };
  for (const IronSourceAdUnit unit : {IronSourceAdUnit::RewardedVideo, IronSourceAdUnit::Interstitial}) {
    sdk->SetDefaultFill(unit, IronSourceFill::Filled(0.01, 0.1));
    IronSourceShow show;
    show.durationSeconds = 3;
    show.untilUserCloses = true;
    sdk->SetShow(unit, show);
  }
  // Without this no reward callback would come, and the first case could not tell a full view from
  // a short one.
  sdk->setClientSideCallbacks(true);
  Initialize();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.upSeconds);
    // Asked for in every round because interstitials, unlike rewarded videos, do not load by
    // themselves.
    sdk->loadInterstitial();
    driver.RunFor(0.3f);
    EXPECT_FALSE(sdk->UserCloses()) << "nothing is up";
    if (c.unit == IronSourceAdUnit::RewardedVideo) {
      sdk->showRewardedVideo("p");
    } else {
      sdk->showInterstitial("p");
    }
    Step();
    // Drops the opening callbacks, so that what is taken later begins after the ad came up.
    listener->Take();
    ASSERT_TRUE(sdk->adOnScreen());
    EXPECT_EQ(sdk->adOnScreen()->unit, c.unit);
    EXPECT_EQ(sdk->adOnScreen()->adNetwork, "simulated_network");
    driver.RunFor(c.upSeconds);
    // Holds even in the 3.5 s case: the 3 s length has passed, but this kind of show does not
    // close on its own.
    EXPECT_TRUE(sdk->isShowing()) << "it waits for the person";
    EXPECT_TRUE(sdk->UserCloses());
    Step();
    Strings heard = listener->Take();
    // Loads for the next round may finish at any point in this stretch, so their callbacks are
    // left out of the comparison.
    std::erase(heard, "available");
    std::erase(heard, "interstitial ready");
    EXPECT_EQ(heard, c.heard);
    EXPECT_FALSE(sdk->adOnScreen());
    EXPECT_FALSE(sdk->isShowing());
  }
}

TEST_F(IronSourceSdkTest, ALoadedBannerShowsItselfUnlessHiddenAndGivesOneImpressionALoad) {
  // Each banner load fills after 0.2 s, so the runs of 0.3 s below take it past that point.
  sdk->SetDefaultFill(IronSourceAdUnit::Banner, IronSourceFill::Filled(0.001, 0.2));
  Initialize();
  sdk->loadBanner(IronSourceBannerSize::Smart, IronSourceBannerPosition::Bottom);
  driver.RunFor(0.3f);
  EXPECT_TRUE(sdk->isBannerVisible());
  // Hiding and showing the same loaded banner must not give a second impression.
  sdk->hideBanner();
  sdk->displayBanner();
  EXPECT_TRUE(sdk->isBannerVisible());
  sdk->destroyBanner();
  EXPECT_FALSE(sdk->isBannerLoaded());
  sdk->loadBanner(IronSourceBannerSize::Smart, IronSourceBannerPosition::Bottom);
  // Hiding while the load is still under way is remembered: the banner arrives loaded but stays
  // out of sight until displayBanner.
  sdk->hideBanner();
  driver.RunFor(0.3f);
  EXPECT_TRUE(sdk->isBannerLoaded());
  EXPECT_FALSE(sdk->isBannerVisible());
  sdk->displayBanner();
  sdk->WaitForImpressions();
  // Two loads give two impressions, although displayBanner was called twice on top of the first
  // banner showing itself.
  EXPECT_EQ(listener->impressions.size(), 2u);
  EXPECT_EQ(listener->Take(), (Strings{"banner loaded", "banner loaded"}));
}

}  // namespace
