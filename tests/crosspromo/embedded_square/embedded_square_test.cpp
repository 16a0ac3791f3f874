/*
 * Runs the embedded square unit on a service with scripted offers and clicks, using small clips
 * that the engine's video player really plays. A test starts the units, delivers offers to the
 * source and marks their clips as arrived in the unit's queue, because only then can the service
 * hand out a square. The square is then shown into a render texture on a host object, and frames
 * are stepped until clips end, delays run out or taps take effect. Results are read from event
 * counters, from the file name the host's player plays, and from the ordered list of dispatched
 * impressions and clicks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "crosspromo/embedded_square/embedded_square.h"
#include "crosspromo/service/not_supported_exception.h"
#include "engine/core/game_object.h"
#include "engine/rendering/render_texture.h"
#include "engine/video/video_player.h"
#include "framework/utility/exceptions.h"
#include "tests/crosspromo/ad_unit_fixture.h"

namespace {

using namespace crosspromo_testing;
using Tessarin::Utility::Exceptions;
using Strings = std::vector<std::string>;

// The counters are shared by the squares taken in one test, so tests that loop over cases reset
// the ones they check.
class EmbeddedSquareTest : public AdUnitTest {
 protected:
  // Some tests turn throwing off, and the switch is static. Without this reset a later test that
  // expects an exception would get a logged error instead.
  ~EmbeddedSquareTest() override { Exceptions::SetThrowExceptions(true); }

  // The square unit with one ready offer per id, each a clip of `seconds`.
  void StartWithVideos(const Strings& ids, const std::string& nodeFields = {}, double seconds = 0.5) {
    StartUnits(nodeFields);
    std::vector<WaterfallEntry> offers;
    for (const std::string& id : ids) offers.push_back(Offer(id, "https://cdn.example/" + id + ".mp4"));
    Source().Deliver(AdUnit::EmbeddedSquare, offers);
    // Clips are assigned by queue position, so the offers must be delivered first and in the order
    // of `ids`.
    for (std::size_t i = 0; i < ids.size(); ++i) {
      Arrived(Queue(AdUnit::EmbeddedSquare), i, Clip(ids[i] + ".mp4", seconds));
    }
  }

  // Subscribes before the caller can show the square, so events raised inside Show are counted
  // too. Returns null when the service has no ready offer.
  std::shared_ptr<EmbeddedSquare> TakeSquare() {
    std::shared_ptr<EmbeddedSquare> square = service->GetAd<EmbeddedSquare>();
    if (!square) return nullptr;
    subscriptions.push_back(square->Shown().Subscribe([this] { ++shown; }));
    subscriptions.push_back(square->Hidden().Subscribe([this] { ++hidden; }));
    subscriptions.push_back(square->ShowFailed().Subscribe([this] { ++failed; }));
    subscriptions.push_back(square->Clicked().Subscribe([this] { ++clicked; }));
    return square;
  }
  std::shared_ptr<EmbeddedSquare> ShowSquare() {
    std::shared_ptr<EmbeddedSquare> square = TakeSquare();
    if (square) square->Show(texture, host, Handler());
    return square;
  }
  // Counts the host's callback apart from the Hidden event, so a test can tell whether both ran
  // and how often.
  EmbeddedSquare::HideHandler Handler() {
    return [this](EmbeddedSquare&) { ++hideHandlerCalls; };
  }

  engine::VideoPlayer* Player() const { return host->GetComponent<engine::VideoPlayer>(); }
  // The file name of the clip the host's player plays, or "" without a player.
  std::string Playing() const {
    // StartWithVideos names each clip after its offer, so "b.mp4" means that offer b is on screen.
    const engine::VideoPlayer* player = Player();
    return player ? std::filesystem::path(player->url()).filename().string() : "";
  }
  // Steps engine frames for at most `seconds` of driver time. The condition is asked once more
  // afterwards, so one that holds by the end still counts.
  bool RunUntil(const std::function<bool()>& condition, float seconds = 3.0f) {
    return driver.RunUntil(condition, seconds) || condition();
  }

  engine::GameObject* host = engine::GameObject::Create("Square");
  std::shared_ptr<engine::RenderTexture> texture = std::make_shared<engine::RenderTexture>(512, 512);
  int shown = 0, hidden = 0, failed = 0, clicked = 0, hideHandlerCalls = 0;
  std::vector<engine::Subscription> subscriptions;
};

TEST_F(EmbeddedSquareTest, TheControllerHandsOutASquareForTheNextOfferWhoseVideoIsOnTheDevice) {
  StartUnits();
  EXPECT_EQ(service->GetAd<EmbeddedSquare>(), nullptr) << "no offers yet";
  // Offer a has a video and a page, yet neither has arrived. Being first in the queue is not
  // enough to be handed out.
  Source().Deliver(AdUnit::EmbeddedSquare, {Offer("a", "https://cdn.example/a.mp4", "https://cdn.example/a.html"),
                                            Offer("b", "https://cdn.example/b.mp4")});
  EXPECT_EQ(service->GetAd<EmbeddedSquare>(), nullptr) << "no video on the device yet";

  const std::string local = Clip("b.mp4", 1);
  Arrived(Queue(AdUnit::EmbeddedSquare), 1, local);
  // Taking a square leaves the queue where it is, so both rounds get b. Only an impression moves
  // this unit's queue on.
  for (int i = 0; i < 2; ++i) {
    const auto square = service->GetAd<EmbeddedSquare>();
    ASSERT_TRUE(square) << "the host page is not needed";
    EXPECT_EQ(square->assetUrl(), local);
    EXPECT_TRUE(square->isVideo());
    EXPECT_EQ(square->currentlyDisplayedAdInfo().promotedAppId, "b");
    EXPECT_EQ(square->currentlyDisplayedAdInfo().placementIdentifier, "default");
    // These defaults make a plain Show report its impression and move to the next offer at the
    // clip's end. Tests of manual behaviour switch them off one by one.
    EXPECT_TRUE(square->AutoExecuteImpression && square->AutoDisplayNextCreation && square->LoopCreationInManualMode);
  }
  EXPECT_TRUE(Dispatches().empty()) << "handing out is no impression";
}

TEST_F(EmbeddedSquareTest, EachClipEndShowsTheNextReadyOfferInTheSameTextureAndNothingReadyHidesTheSquare) {
  StartWithVideos({"a", "b", "c"});
  const auto square = ShowSquare();
  ASSERT_TRUE(square);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Playing(), "a.mp4");
  EXPECT_EQ(Player()->targetTexture(), texture);
  // The player must not loop here, since the end of the clip is what triggers the next offer.
  EXPECT_FALSE(Player()->isLooping());
  EXPECT_EQ(Dispatches(), (Strings{"impression a"}));
  EXPECT_EQ(Queue(AdUnit::EmbeddedSquare).currentAdIndex(), 1) << "the impression advances the queue";

  ASSERT_TRUE(RunUntil([&] { return shown == 2; }));
  EXPECT_EQ(Playing(), "b.mp4");
  ASSERT_TRUE(RunUntil([&] { return shown == 3; }));
  EXPECT_EQ(Playing(), "c.mp4");
  EXPECT_EQ(Player()->targetTexture(), texture);
  EXPECT_EQ(host->GetComponents<engine::VideoPlayer>().size(), 1u) << "one player for every clip";
  EXPECT_EQ(Dispatches(), (Strings{"impression a", "impression b", "impression c"}));

  // Every promoted app is installed by now: when c ends nothing is ready, and the square hides.
  for (const char* app : {"a", "b", "c"}) SetInstalled(app, true);
  // The clip of c plays to its end although its app now counts as installed. The filter matters
  // only when the next offer is picked.
  ASSERT_TRUE(RunUntil([&] { return hidden == 1; }));
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(hideHandlerCalls, 1);
  EXPECT_TRUE(square->isDestroyed());
  EXPECT_TRUE(log.Contains(EmbeddedSquare::NoNextAdMessage));
  // The hide needs one more frame before the player is gone from the host.
  Step();
  EXPECT_EQ(Player(), nullptr) << "the player is removed from the host";
  // A further second of frames shows that neither the handler nor Hidden is raised a second time.
  driver.RunFor(1.0f);
  EXPECT_EQ(hideHandlerCalls, 1);
  EXPECT_EQ(hidden, 1);
}

// The clip lasts 0.5 s and the test runs 1.5 s, about three lengths. A looping clip is still
// playing then, while a single run has ended and hidden the square.
TEST_F(EmbeddedSquareTest, WithoutAutomaticNextTheClipLoopsOrTheSquareHidesAtItsEnd) {
  struct Case {
    bool loop;
    int hidden;
  };
  for (const Case c : {Case{true, 0}, Case{false, 1}}) {
    SCOPED_TRACE(c.loop);
    hidden = shown = 0;
    StartWithVideos({"a", "b"});
    const auto square = TakeSquare();
    // The flags are set between taking and showing, because the player's looping is already
    // decided when Show returns.
    square->AutoDisplayNextCreation = false;
    square->LoopCreationInManualMode = c.loop;
    square->Show(texture, host, Handler());
    EXPECT_EQ(Player()->isLooping(), c.loop);
    driver.RunFor(1.5f);
    EXPECT_EQ(hidden, c.hidden);
    EXPECT_EQ(shown, 1) << "no next offer";
    // The case without looping comes last and its square has already hidden, so the fixture's
    // teardown does the rest. Placed first, it would leave its service running when the next case
    // starts a new one.
    if (!c.loop) continue;
    EXPECT_EQ(Playing(), "a.mp4");
    EXPECT_TRUE(Player()->isPlaying());
    // The host is shared by the cases, so the old player has to leave it before the next service
    // shows a clip there.
    square->Hide();
    service->Deinitialize();
    Step();
  }
}

// Clips of 10 s keep a clip's end out of the picture, so a change within the second that is run
// can only come from the taps.
TEST_F(EmbeddedSquareTest, WhatATapDoesBesidesDispatchingTheClick) {
  struct Case {
    const char* behaviour;
    int taps;
    const char* playingAfter;  // a second later; "" when hidden
  };
  const Case cases[] = {
      {"DoNothing", 2, "a.mp4"},
      {"Hide", 1, ""},
      {"ShowNextVideo", 1, "a.mp4"},  // the first tap only arms the switch
      {"ShowNextVideo", 2, "b.mp4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.behaviour) + " x" + std::to_string(c.taps));
    // The dispatch list carries over between cases and has to be emptied for the exact comparison
    // below.
    Dispatches().clear();
    clicked = hidden = hideHandlerCalls = 0;
    StartWithVideos({"a", "b"}, std::string(R"("embeddedSquareConfiguration": {"behaviourOnClick": ")") + c.behaviour + "\"}",
                    10);
    const auto square = ShowSquare();
    // The click target is not held here, so each dispatch is over before the next tap. Otherwise
    // the second tap would be ignored.
    for (int i = 0; i < c.taps; ++i) square->Click();
    EXPECT_EQ(clicked, c.taps);
    driver.RunFor(1.0f);
    EXPECT_EQ(Playing(), c.playingAfter);
    // An empty `playingAfter` starts with the terminating zero, which reads as false, so one
    // handler call is expected in the "Hide" case.
    EXPECT_EQ(hideHandlerCalls, *c.playingAfter ? 0 : 1);
    Strings expected{"impression a"};
    for (int i = 0; i < c.taps; ++i) expected.push_back("click a");
    // For "ShowNextVideo" tapped twice the list is impression a, click a, click a, impression b:
    // both clicks belong to the clip on screen when tapped.
    if (std::string(c.playingAfter) == "b.mp4") expected.push_back("impression b");
    EXPECT_EQ(Dispatches(), expected);
    // A hidden square refuses a second Hide, so the "Hide" case must skip it.
    if (!square->isDestroyed()) square->Hide();
    service->Deinitialize();
    Step();
  }
}

// No behaviour is configured here, so this also pins the default: a tap moves on to the next
// video. The first tap arms, the second starts the 0.5 s delay.
TEST_F(EmbeddedSquareTest, TheSecondTapSwitchesVideoAfterTheDelayAndArmsTheNextSwitch) {
  StartWithVideos({"a", "b", "c"}, R"("embeddedSquareConfiguration": {"nextVideoDelay": 0.5})", 10);
  const auto square = ShowSquare();
  square->Click();
  square->Click();
  // At 0.45 s the delay is still running; the next 0.1 s brings the total to 0.55 s, just past it.
  driver.RunFor(0.45f);
  EXPECT_EQ(Playing(), "a.mp4");
  driver.RunFor(0.1f);
  EXPECT_EQ(Playing(), "b.mp4");
  EXPECT_EQ(square->currentlyDisplayedAdInfo().promotedAppId, "b");

  // The tap that switched armed a new switch: the next tap moves on to c.
  square->Click();
  // One tap is enough this time, and 0.6 s covers the same 0.5 s delay.
  driver.RunFor(0.6f);
  EXPECT_EQ(Playing(), "c.mp4");
  EXPECT_EQ(Dispatches(), (Strings{"impression a", "click a", "click a", "impression b", "click b", "impression c"}));
}

TEST_F(EmbeddedSquareTest, ATapWhileTheLastClicksDispatchRunsIsIgnoredEntirely) {
  StartWithVideos({"a", "b"}, R"("embeddedSquareConfiguration": {"behaviourOnClick": "DoNothing"})", 10);
  const auto square = ShowSquare();
  // Keeps each dispatch open until the test completes its entry in `held`, which makes the time
  // between tap and answer testable.
  ScriptedClickTarget::hold = true;
  square->Click();
  square->Click();
  // The square raises Clicked when the tap is taken, before the dispatch ends. The second tap
  // leaves neither an event nor a dispatch.
  EXPECT_EQ(clicked, 1);
  EXPECT_TRUE(square->isClickInFlight());
  EXPECT_EQ(Dispatches(), (Strings{"impression a", "click a"}));

  // The dispatch ends untracked: the ad remembers it, and the next tap is taken.
  ScriptedClickTarget::held.at(0).TrySetResult({true, false});
  EXPECT_FALSE(square->isClickInFlight());
  EXPECT_FALSE(square->currentlyDisplayedAdInfo().alreadyClicked);
  square->Click();
  EXPECT_EQ(clicked, 2);
  // This result differs from the first only in its second flag, and `alreadyClicked` follows that
  // flag.
  ScriptedClickTarget::held.at(1).TrySetResult({true, true});
  EXPECT_TRUE(square->currentlyDisplayedAdInfo().alreadyClicked);
}

// Zero and negative delays both switch inside the call, with no frame in between. A negative one
// also logs a single warning.
TEST_F(EmbeddedSquareTest, DelayedNextWithoutADelayShowsOneNextVideoAtOnce) {
  for (const float delay : {0.0f, -1.0f}) {
    SCOPED_TRACE(delay);
    Dispatches().clear();
    log.Clear();
    shown = 0;
    StartWithVideos({"a", "b", "c"}, {}, 10);
    const auto square = ShowSquare();
    square->DelayedNext(delay);
    EXPECT_EQ(Playing(), "b.mp4");
    // The extra second would reveal a second switch, for instance to c, left pending by the call.
    driver.RunFor(1.0f);
    EXPECT_EQ(Playing(), "b.mp4");
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Dispatches(), (Strings{"impression a", "impression b"}));
    EXPECT_EQ(log.Count(engine::LogType::Warning, EmbeddedSquare::NegativeDelayWarning), delay < 0 ? 1 : 0);
    square->Hide();
    service->Deinitialize();
    Step();
  }
}

TEST_F(EmbeddedSquareTest, ADelayedNextThatComesDueAfterTheHideDoesNothing) {
  StartWithVideos({"a", "b"}, {}, 10);
  const auto square = ShowSquare();
  square->DelayedNext(0.3f);
  square->Hide();
  // With throwing off, a late Next on the hidden square would leave a logged error and a
  // ShowFailed, which are the two things counted below.
  Exceptions::SetThrowExceptions(false);
  log.Clear();
  driver.RunFor(1.0f);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(Dispatches(), (Strings{"impression a"}));
}

TEST_F(EmbeddedSquareTest, AShowFromAnotherThreadWaitsForTheMainThreadsNextDrain) {
  StartWithVideos({"a"}, {}, 10);
  const auto square = TakeSquare();
  std::thread worker([&] { square->Show(texture, host, Handler()); });
  // The worker's Show has returned by now, yet nothing may have happened: the work runs when the
  // main thread steps its next frame.
  worker.join();
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(Player(), nullptr);
  EXPECT_TRUE(Dispatches().empty());
  Step();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Playing(), "a.mp4");
  EXPECT_EQ(Dispatches(), (Strings{"impression a"}));
}

TEST_F(EmbeddedSquareTest, AHiddenSquareRefusesEveryCallThroughTheExceptionsSwitch) {
  StartWithVideos({"a", "b"}, {}, 10);
  const auto square = ShowSquare();
  square->Hide();
  EXPECT_THROW(square->Show(texture, host, Handler()), Tessarin::InvalidOperationException);
  EXPECT_THROW(square->Click(), Tessarin::InvalidOperationException);

  Exceptions::SetThrowExceptions(false);
  log.Clear();
  // Reset after the throwing calls above, so that only the five calls below are measured.
  failed = 0;
  square->Show(texture, host, Handler());
  square->Next();
  square->Click();
  square->Hide();
  square->Impress();
  EXPECT_EQ(failed, 2) << "Show and Next report the failure";
  // Each of the five calls logs the error once, but only Show and Next also raise ShowFailed.
  EXPECT_EQ(log.Count(engine::LogType::Error, EmbeddedSquare::DisposedError), 5);
  EXPECT_EQ(Dispatches(), (Strings{"impression a"}));
  EXPECT_EQ(hideHandlerCalls, 1);
}

// The arguments are checked in the order handler, host, texture. Each case supplies one more than
// the last, so the exception names the first one missing.
TEST_F(EmbeddedSquareTest, AShowWithAMissingArgumentNamesItAndDoesNothing) {
  StartWithVideos({"a"}, {}, 10);
  struct Case {
    bool handler, host, texture;
    const char* named;
  };
  const Case cases[] = {{false, false, false, "hideElementDisplayingAdHandler"},
                        {true, false, false, "host"},
                        {true, true, false, "targetTexture"}};
  for (const Case& c : cases) {
    // A single offer serves all the cases, because neither the hand-out nor the refused Show uses
    // it up.
    const auto square = TakeSquare();
    try {
      square->Show(c.texture ? texture : nullptr, c.host ? host : nullptr, c.handler ? Handler() : nullptr);
      ADD_FAILURE() << "accepted without " << c.named;
    } catch (const Tessarin::ArgumentNullException& error) {
      EXPECT_EQ(error.paramName(), c.named);
    }
  }
  EXPECT_THROW(TakeSquare()->Show(), Tessarin::CrossPromo::NotSupportedException);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(Player(), nullptr);
  EXPECT_TRUE(Dispatches().empty());
}

// Show has already reported a. With automatic impressions on, Impress adds nothing; with them off
// it reports a again, although the queue has moved on to b.
TEST_F(EmbeddedSquareTest, AnExtraImpressionIsReportedOnlyInManualImpressionMode) {
  StartWithVideos({"a", "b"}, {}, 10);
  const auto square = ShowSquare();
  square->Impress();
  EXPECT_EQ(Dispatches(), (Strings{"impression a"}));
  square->AutoExecuteImpression = false;
  square->Impress();
  EXPECT_EQ(Dispatches(), (Strings{"impression a", "impression a"}));
}

TEST_F(EmbeddedSquareTest, AClipThePlayerCannotPlayFailsTheShowAndHidesTheSquare) {
  StartWithVideos({"a", "b"});
  // Removed after its arrival was recorded, so the queue still treats a as ready and the failure
  // comes from the player.
  std::filesystem::remove(Queue(AdUnit::EmbeddedSquare).At(0)->localContentAssetUrl());
  const auto square = ShowSquare();
  Step();
  EXPECT_EQ(failed, 1);
  // Offer b is ready, yet a failed clip hides the square and does not move on to it.
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(hideHandlerCalls, 1);
  EXPECT_TRUE(square->isDestroyed());
  EXPECT_EQ(log.Count(engine::LogType::Error, "[CP] The embedded square cannot play"), 1);
  Step();
  EXPECT_EQ(Player(), nullptr);
}

}  // namespace
