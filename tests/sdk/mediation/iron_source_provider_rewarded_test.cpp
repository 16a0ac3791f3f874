/*
 * Follows a rewarded video from the request to its single outcome: success, cancel or failure.
 * Each row scripts the network's fills and the show, then states the events heard, the two stored
 * counters and the delay of the result. The provider holds the result for a second after the
 * close, which is why a reward reported just after the close still counts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/sdk/mediation/provider_fixture.h"

namespace {

using namespace sdk_testing;

constexpr double kShowSeconds = 3;

struct RewardedCase {
  const char* name;
  std::vector<IronSourceFill> fills;  // of the rewarded loads, in order
  IronSourceShow show;
  bool capped = false;
  bool initialized = true;
  Strings heard;
  // Counts videos that opened, so a canceled one raises this counter as well as the next.
  int showed = 0;   // "vexta_showed_video" afterwards
  int canceled = 0;  // "vexta_canceled_video" afterwards
  // The result's delay after the video opened.
  std::optional<float> resultAfterOpen;
};

IronSourceShow Watched(bool toEnd = true, bool rewardAfterClose = false) {
  IronSourceShow show;
  show.durationSeconds = kShowSeconds;
  show.watchedToEnd = toEnd;
  show.rewardAfterClose = rewardAfterClose;
  return show;
}

IronSourceShow Failing() {
  IronSourceShow show = Watched();
  show.failure = IronSourceError{IronSourceError::NoFill, "the video failed to play"};
  return show;
}

const IronSourceFill kFill = IronSourceFill::Filled(0.02, 0.1);
const IronSourceFill kPending = IronSourceFill::NoFill(1e6);

// The next video is announced before the success, because its load takes 0.1 seconds while the
// result waits a full second after the close.
const Strings kWatched = {"GetVideoRequest", "VideoCachedFail", "VideoDisplay double_money", "VideoCachedSuccessful",
                          "VideoSuccess"};

const RewardedCase kRewardedCases[] = {
    {"ARewardBeforeTheCloseSucceedsASecondAfterIt", {kFill, kFill}, Watched(), false, true, kWatched, 1, 0,
     kShowSeconds + 1},
    {"ARewardJustAfterTheCloseStillSucceeds", {kFill, kFill}, Watched(true, true), false, true, kWatched, 1, 0,
     kShowSeconds + 1},
    {"AVideoClosedBeforeItsEndIsCanceled", {kFill, kFill}, Watched(false), false, true,
     {"GetVideoRequest", "VideoCachedFail", "VideoDisplay double_money", "VideoCachedSuccessful", "VideoCanceled"}, 1, 1,
     kShowSeconds + 1},
    {"AShowThatFailsFailsAtTheEndOfItsFrame", {kFill, kFill}, Failing(), false, true,
     {"GetVideoRequest", "VideoCachedFail", "VideoFail double_money", "VideoCachedSuccessful"}, 0, 0, std::nullopt},
    {"NothingAvailableFails", {kPending}, Watched(), false, true, {"VideoFail double_money"}, 0, 0, std::nullopt},
    {"ACappedPlacementFails", {kFill}, Watched(), true, true, {"VideoFail double_money"}, 0, 0, std::nullopt},
    {"AShowBeforeInitializationFails", {}, Watched(), false, false, {"VideoFail double_money"}, 0, 0, std::nullopt},
};

class RewardedShowTest : public ProviderTest, public testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedShowTest, EveryShowEndsInSuccessCancelOrFailure) {
  const RewardedCase& c = GetParam();
  mediation->ScriptFills(IronSourceAdUnit::RewardedVideo, c.fills);
  mediation->SetShow(IronSourceAdUnit::RewardedVideo, c.show);
  mediation->SetPlacementCapped(IronSourceAdUnit::RewardedVideo, "double_money", c.capped);
  if (!c.initialized) mediation->SetInitializationSeconds(1000);
  StartProvider({}, {}, c.initialized);
  driver.RunFor(1.0f);  // the network's first load has ended
  // Relies on a convention of the table: a row lists two fills just when its video can be shown,
  // one for that video and one for the load after it. A new row with a single ready fill would be
  // taken as unavailable.
  const bool available = c.initialized && c.fills.size() > 1;
  EXPECT_EQ(Provider()->IsVideoAvailable("double_money"), available && !c.capped);
  // Drops what the start raised, so the comparison below begins with the show.
  Heard();

  IronSourceProvider& provider = *Provider();
  provider.ShowVideo("double_money");
  // True as soon as the show is asked for, even in the row whose video then fails to play; the
  // check after the run expects it to be cleared again.
  EXPECT_EQ(provider.IsVideoShowed(), available && !c.capped);
  // Five seconds: the three second video, the second the result is held and one to spare.
  driver.RunFor(static_cast<float>(kShowSeconds) + 2);
  EXPECT_EQ(Heard(), c.heard);
  EXPECT_FALSE(provider.IsVideoShowed());
  EXPECT_EQ(Stored(IronSourceProvider::ShowedVideoKey), c.showed);
  EXPECT_EQ(Stored(IronSourceProvider::CanceledVideoKey), c.canceled);
  if (c.resultAfterOpen) {
    const std::string result = c.canceled ? "VideoCanceled" : "VideoSuccess";
    // Heard() empties the list of events but keeps their times, so they can still be read here.
    // For a three second video the expected difference is 4 seconds.
    EXPECT_NEAR(HeardAt(result) - HeardAt("VideoDisplay double_money"), *c.resultAfterOpen, 0.1f);
  }
}

INSTANTIATE_TEST_SUITE_P(Shows, RewardedShowTest, testing::ValuesIn(kRewardedCases),
                         [](const testing::TestParamInfo<RewardedCase>& info) { return std::string(info.param.name); });

}  // namespace
