/*
 * Drives banner, interstitial and rewarded web-view ads from offer to close on a scripted phone,
 * and checks Java calls, events, log lines and controller state. Offers are delivered to a unit,
 * an ad is taken from its ready queue, and page events sent by the phone are routed on the main
 * thread to the ad with the matching identifier. Closing is spread over frames, so the number of
 * steps between an event and its check is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "crosspromo/webview/lenient_boolean.h"
#include "crosspromo/webview/web_view_java.h"
#include "framework/utility/errors.h"
#include "framework/utility/exceptions.h"
#include "tests/crosspromo/webview/web_view_fixture.h"

namespace {

using namespace webview_testing;
using Strings = std::vector<std::string>;
using Tessarin::CrossPromo::WebViewJava::BannerClass;
using Tessarin::CrossPromo::WebViewJava::InterstitialClass;
using Tessarin::CrossPromo::WebViewJava::RewardedClass;

class WebViewAdsTest : public WebViewTest {
 protected:
  // The members called on `className` since the last show, in order.
  Strings JavaMembersOf(const std::string& className) const {
    // Calls on other classes are skipped and repeats are kept, so a comparison with an expected
    // list also catches a wrong order or a doubled call.
    Strings members;
    for (const auto& call : device->calls()) {
      if (call.className == className) members.push_back(call.member);
    }
    return members;
  }
  // The text arguments of the last call of `member` on `className`.
  Strings LastArguments(const std::string& className, const std::string& member) const {
    const auto calls = device->CallsOf(className, member);
    Strings texts;
    // A member that was never called gives an empty list; back() on an empty vector would be
    // undefined.
    if (calls.empty()) return texts;
    // An argument without text becomes "(null)" and is not skipped, so the later arguments keep
    // their positions.
    for (const auto& argument : calls.back().arguments) texts.push_back(argument.stringValue().value_or("(null)"));
    return texts;
  }
};

TEST(LenientBooleanTest, OnlyTrueInAnyCaseBetweenBlanksIsTrue) {
  // Blanks, tabs and line ends are ignored around the word but not inside it, so "\ttRuE " is true
  // and "t rue" is false. The whole word must match: "tru" and "truee" are both false, and so are
  // "1" and "yes".
  const std::pair<const char*, bool> cases[] = {
      {"true", true},   {"True", true},   {" TRUE\n", true}, {"\ttRuE ", true}, {"false", false},
      {"False", false}, {"1", false},     {"", false},       {"yes", false},    {"truee", false},
      {"tru", false},   {"t rue", false},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ParseLenientBoolean(text), expected) << '"' << text << '"';
  }
}

TEST_F(WebViewAdsTest, EachUnitShowsItsHostPageWithTheDisplayContentInItsKeyOrder) {
  // The banner is given an image because banner queues drop offers whose content ends in ".mp4",
  // which is the default content of ServerOffer.
  DeliverReady(AdUnit::Banner, {ServerOffer("banner", "/banner.png")});
  DeliverReady(AdUnit::Interstitial, {ServerOffer("interstitial")});
  DeliverReady(AdUnit::Rewarded, {ServerOffer("rewarded")});
  struct Case {
    std::shared_ptr<WebViewAd> ad;
    const char* className;
    Strings members;  // the Java calls of the show, in order
    const char* showMethod;
    const char* message;
    bool pausesVideo;
  };
  // The banner sets its listener before the show call, the other two after it. A phone that
  // answered before the listener was set would lose the answer of those two, so the fixture keeps
  // it in step with the frames.
  const Case cases[] = {
      {NewAd<Banner>(), BannerClass, {"SetAdEventListener", "ShowBanner"}, "ShowBanner", "[CP] Show banner with id ", false},
      {NewAd<Interstitial>(), InterstitialClass, {"ShowInterstitial", "SetAdEventListener"}, "ShowInterstitial",
       "[CP] Show interstitial with id ", true},
      {NewAd<Rewarded>(), RewardedClass, {"ShowRewarded", "SetAdEventListener"}, "ShowRewarded",
       "[CP] Show rewarded with id ", true},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.ad) << c.className;
    EXPECT_EQ(c.ad->identifier().size(), 36u);
    c.ad->Show();
    EXPECT_EQ(JavaMembersOf(c.className), c.members) << c.className;
    // Rebuilds the exact text that Java receives. A banner has just the asset entry; the other two
    // add the pause script as a second key. In the raw string "\n" is a backslash and an n, that
    // is the JSON escape and not a line break.
    const std::string content =
        R"({"$asset_path_0$":"file://)" + c.ad->localContentAssetUrl() + '"' +
        (c.pausesVideo ? R"(,"document.getElementById('main_video').pause();":"\n")" : "") + "}";
    // The comparison covers the whole argument list, so it fixes the order (identifier, host page,
    // contents) as well as the values.
    EXPECT_EQ(LastArguments(c.className, c.showMethod), (Strings{c.ad->identifier(), c.ad->localHostAssetUrl(), content}));
    EXPECT_TRUE(log.Contains(c.message + c.ad->identifier() + ".\nHost asset " + c.ad->localHostAssetUrl() +
                             "\nContents:" + content));
  }
  // The phone found the files and displayed every page.
  Step(3);
  for (const Case& c : cases) EXPECT_TRUE(c.ad->impressionTracked()) << c.className;
  // Being marked as tracked does not mean that the request has arrived, so the server is waited
  // for separately: one impression for each of the three ads.
  EXPECT_TRUE(server.WaitForRequests("/impression", 3));
}

TEST_F(WebViewAdsTest, TwoShownAnswersGiveOneImpressionAndTwoShownEventsOnTheMainThread) {
  // Two offers are delivered so that the queue has a second entry to advance to.
  DeliverReady(AdUnit::Interstitial, {ServerOffer("first"), ServerOffer("second")});
  const auto ad = NewAd<Interstitial>();
  int shown = 0, failed = 0;
  std::vector<std::thread::id> threads;
  ad->Shown() += ([&] {
    ++shown;
    threads.push_back(std::this_thread::get_id());
  });
  ad->ShowFailed() += ([&] { ++failed; });
  ad->Show();  // the phone answers "true" itself
  Step(3);
  // This is the second "shown" answer for the same ad, after the phone's own. The event is raised
  // again, but neither the impression nor the advance of the queue is repeated.
  Send(WebViewKind::Interstitial, ad->identifier(), "shown", "True");
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(threads, (std::vector<std::thread::id>(2, std::this_thread::get_id())));
  ASSERT_TRUE(server.WaitForRequests("/impression", 1));
  // Leaves half a second for a second request to turn up; a check right after the first one could
  // pass too early.
  Step(30);
  EXPECT_EQ(server.RequestCount("/impression"), 1);
  EXPECT_EQ(Controller(AdUnit::Interstitial).GetQueue("default")->currentAdIndex(), 1) << "advanced once";

  // A display that failed, in any wording but "true", raises ShowFailed and reports nothing.
  const auto other = NewAd<Interstitial>();
  int otherFailed = 0;
  other->ShowFailed() += ([&] { ++otherFailed; });
  // This ad is never shown. Being in the controller's map is enough for its events to be routed,
  // and each of the four texts is read as not true.
  for (const char* data : {"1", "", "false", "yes"}) Send(WebViewKind::Interstitial, other->identifier(), "shown", data);
  EXPECT_EQ(otherFailed, 4);
  EXPECT_FALSE(other->impressionTracked());
}

// Which unit handles which page event, for an ad in its controller's map ("live") and for one
// that is not ("gone"), and what each logs.
TEST_F(WebViewAdsTest, EachUnitRoutesThePageEventsOfItsTable) {
  DeliverReady(AdUnit::Banner, {ServerOffer("banner", "/banner.png")});
  DeliverReady(AdUnit::Interstitial, {ServerOffer("interstitial")});
  DeliverReady(AdUnit::Rewarded, {ServerOffer("rewarded")});
  // A show of each unit sets its listener on the phone.
  for (const auto& ad : std::vector<std::shared_ptr<WebViewAd>>{NewAd<Banner>(), NewAd<Interstitial>(), NewAd<Rewarded>()}) {
    ad->Show();
  }
  Step(3);

  using engine::LogType;
  // One row is one event sent to a fresh ad. The defaults describe an event that leaves the ad in
  // the map, not destroyed, with no further warnings or errors.
  struct Row {
    WebViewKind kind;
    const char* event;
    bool live;
    LogType type;
    const char* text;  // "{id}" stands for the ad's identifier
    bool leavesMap = false;
    bool destroyed = false;
    int moreProblems = 0;  // warnings and errors beside `text`
  };
  constexpr const char* noText = nullptr;
  // Leaving the map and being destroyed are separate for a banner: "override" destroys it but
  // keeps it in the map, while "unloaded" removes it without destroying it. For the other two
  // units "hidden" does both. "OnAdHidden" closes a rewarded ad just as "hidden" does, but is
  // unrecognized for the other units.
  const Row rows[] = {
      {WebViewKind::Banner, "click", false, LogType::Error, "[CP] Couldn't match banner on click event! Id: gone"},
      {WebViewKind::Banner, "shown", false, LogType::Error, "[CP] Couldn't match banner on shown event! Id: gone"},
      {WebViewKind::Banner, "hidden", true, LogType::Log, "[CP] Banner hidden."},
      {WebViewKind::Banner, "override", true, LogType::Warning,
       "[CP] You've shown another banner w/o properly destroying previous banner.", false, true},
      {WebViewKind::Banner, "override", false, LogType::Warning, "[CP] Couldn't match banner on overriden event! Id: gone",
       false, false, 1},
      {WebViewKind::Banner, "unloaded", true, LogType::Log, "[CP] Remove banner from banners. Id: {id}", true},
      {WebViewKind::Banner, "unloaded", false, LogType::Warning, "[CP] Couldn't match banner on unload event! Id: gone"},
      {WebViewKind::Banner, "OnAdHidden", true, LogType::Error,
       "[CP] Unrecognized ad event OnAdHidden for banner with id {id} and data: x"},
      {WebViewKind::Interstitial, "click", false, LogType::Warning,
       "Received a 'clicked' event for interstitial which is no longer available."},
      {WebViewKind::Interstitial, "hidden", false, LogType::Warning,
       "Received a 'hidden' event for interstitial which is no longer available."},
      {WebViewKind::Interstitial, "shown", false, LogType::Warning,
       "Received an 'executed' event for interstitial which is no longer available."},
      {WebViewKind::Interstitial, "hidden", true, LogType::Log, noText, true, true},
      {WebViewKind::Interstitial, "OnAdHidden", true, LogType::Error,
       "[CP] Unrecognized ad event OnAdHidden for interstitial with id {id} and data: x"},
      {WebViewKind::Interstitial, "override", true, LogType::Error,
       "[CP] Unrecognized ad event override for interstitial with id {id} and data: x"},
      {WebViewKind::Interstitial, "unloaded", true, LogType::Error,
       "[CP] Unrecognized ad event unloaded for interstitial with id {id} and data: x"},
      {WebViewKind::Rewarded, "click", false, LogType::Warning,
       "Received a 'clicked' event for rewarded which is no longer available."},
      {WebViewKind::Rewarded, "OnAdHidden", false, LogType::Warning,
       "Received a 'hidden' event for rewarded which is no longer available."},
      {WebViewKind::Rewarded, "shown", false, LogType::Warning,
       "Received an 'executed' event for rewarded which is no longer available."},
      {WebViewKind::Rewarded, "hidden", true, LogType::Log, noText, true, true},
      {WebViewKind::Rewarded, "OnAdHidden", true, LogType::Log, noText, true, true},
      {WebViewKind::Rewarded, "override", true, LogType::Error,
       "[CP] Unrecognized ad event override for rewarded with id {id} and data: x"},
      {WebViewKind::Rewarded, "unloaded", true, LogType::Error,
       "[CP] Unrecognized ad event unloaded for rewarded with id {id} and data: x"},
  };
  for (const Row& row : rows) {
    std::shared_ptr<WebViewAd> ad;
    // Each lookup goes through the controller of its own unit. The lambdas hold the typed ad by
    // value, so its identifier can still be read after the ad has left the map.
    std::function<bool()> inMap;
    switch (row.kind) {
      case WebViewKind::Banner: {
        auto banner = NewAd<Banner>();
        inMap = [banner] { return BannerController::controller()->FindAd(banner->identifier()) != nullptr; };
        ad = banner;
        break;
      }
      case WebViewKind::Interstitial: {
        auto interstitial = NewAd<Interstitial>();
        inMap = [interstitial] {
          return InterstitialController::controller()->FindAd(interstitial->identifier()) != nullptr;
        };
        ad = interstitial;
        break;
      }
      case WebViewKind::Rewarded: {
        auto rewarded = NewAd<Rewarded>();
        inMap = [rewarded] { return RewardedController::controller()->FindAd(rewarded->identifier()) != nullptr; };
        ad = rewarded;
        break;
      }
    }
    ASSERT_TRUE(ad);
    const std::string what = std::string(row.event) + (row.live ? " (live)" : " (gone)") + " to unit " +
                             std::to_string(static_cast<int>(row.kind));
    // Taking the ad may log lines of its own; clearing here leaves just those of the event to be
    // counted.
    log.Clear();
    // For a "gone" row the new ad is a bystander: the event carries an unknown identifier, and the
    // ad must still be in the map and not destroyed. Send runs three frames, which is enough for a
    // hide that completes one frame after its event.
    Send(row.kind, row.live ? ad->identifier() : "gone", row.event, "x");
    if (row.text) {
      std::string text = row.text;
      // The identifier is known only once the ad exists, so the placeholder is filled in here; 4
      // is the length of "{id}".
      if (const auto at = text.find("{id}"); at != std::string::npos) text.replace(at, 4, ad->identifier());
      EXPECT_EQ(log.Count(row.type, text), 1) << what;
    }
    // Counts all warnings and errors, so an unexpected one fails the row. A row with a Log text or
    // with no text expects 0; the banner "override" for a gone ad expects its own warning plus one
    // more, 2 in total.
    EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Warning),
              (row.text && row.type != LogType::Log ? 1 : 0) + row.moreProblems)
        << what;
    EXPECT_EQ(inMap(), !row.leavesMap) << what;
    EXPECT_EQ(ad->isDestroyed(), row.destroyed) << what;
  }

  // Without an initialised controller every unit says so and routes nothing.
  service->Deinitialize();
  // Drops whatever the shutdown logged, so that each count of 1 below belongs to the event just
  // sent.
  log.Clear();
  Send(WebViewKind::Banner, "gone", "shown", "true");
  Send(WebViewKind::Interstitial, "gone", "shown", "true");
  Send(WebViewKind::Rewarded, "gone", "shown", "true");
  for (const char* unit : {"Banner", "Interstitial", "Rewarded"}) {
    EXPECT_EQ(log.Count(engine::LogType::Error, std::string("[CP] ") + unit +
                                                    " event received, but the controller is not set!"), 1) << unit;
  }
}

TEST_F(WebViewAdsTest, AClosingAdCompletesItsHideInTheNextFrameInItsOrder) {
  DeliverReady(AdUnit::Rewarded, {ServerOffer("rewarded")});
  DeliverReady(AdUnit::Interstitial, {ServerOffer("interstitial")});
  const auto rewarded = NewAd<Rewarded>();
  rewarded->Show();
  Step(3);
  Strings steps;
  // Records the ad's state at the moment of the event: the ad is already destroyed and the reward
  // already granted when HiddenWithResult is raised, and Hidden comes after it.
  rewarded->HiddenWithResult() += ([&](bool reward) {
    steps.push_back("HiddenWithResult(" + std::to_string(reward) + ") destroyed=" +
                    std::to_string(rewarded->isDestroyed()) + " grant=" + std::to_string(rewarded->GrantReward()));
  });
  rewarded->Hidden() += ([&] { steps.push_back("Hidden"); });

  // The page's close: the ad leaves the map at once, the rest follows one frame later.
  device->webViews().SendEvent(WebViewKind::Rewarded, rewarded->identifier(), "hidden", " true ");
  while (RewardedController::controller()->FindAd(rewarded->identifier())) Step();
  // The event was sent without the Send helper, whose three frames would run past this state: the
  // ad has left the map, but no handler has run and it is not destroyed.
  EXPECT_TRUE(steps.empty());
  EXPECT_FALSE(rewarded->isDestroyed());
  Step();
  // The data " true " was read as true despite its blanks, which gives the 1 in
  // HiddenWithResult(1).
  EXPECT_EQ(steps, (Strings{"HiddenWithResult(1) destroyed=1 grant=1", "Hidden"}));

  // Hide() by its holder: no reward, the ad stays in the map, nothing goes to Java.
  const auto holderHidden = NewAd<Rewarded>();
  // The reward is granted beforehand and `result` starts as true, so the two false values checked
  // below can only come from the hide itself.
  holderHidden->SetGrantReward(true);
  bool result = true;
  holderHidden->HiddenWithResult() += ([&](bool reward) { result = reward; });
  // Taken before Hide so that the comparison at the end shows that no Java call was added.
  const std::size_t javaCalls = device->calls().size();
  holderHidden->Hide();
  EXPECT_TRUE(holderHidden->GrantReward()) << "not before the next frame";
  Step();
  EXPECT_FALSE(holderHidden->GrantReward());
  EXPECT_FALSE(result);
  EXPECT_TRUE(RewardedController::controller()->FindAd(holderHidden->identifier()));
  EXPECT_EQ(device->calls().size(), javaCalls);

  // A banner's Hide goes to Java and raises Hidden at once; the banner stays until unloaded.
  DeliverReady(AdUnit::Banner, {ServerOffer("banner", "/banner.png")});
  const auto banner = NewAd<Banner>();
  int bannerHidden = 0;
  banner->Hidden() += [&] { ++bannerHidden; };
  banner->Hide();
  // No frame has run since Hide, unlike with the other two units.
  EXPECT_EQ(bannerHidden, 1);
  EXPECT_EQ(device->CallsOf(BannerClass, "HideBanner").size(), 1u);
  EXPECT_TRUE(log.Contains("[CP] Hide banner"));
  EXPECT_TRUE(BannerController::controller()->FindAd(banner->identifier()));

  // An interstitial raises Hidden first and is destroyed after it.
  const auto interstitial = NewAd<Interstitial>();
  // A list and not a flag: its size shows that Hidden was raised exactly once, and its value that
  // the ad was not yet destroyed. This is the reverse of the rewarded ad's order.
  std::vector<bool> destroyedWhenHidden;
  interstitial->Hidden() += ([&] { destroyedWhenHidden.push_back(interstitial->isDestroyed()); });
  interstitial->Hide();
  EXPECT_TRUE(destroyedWhenHidden.empty());
  Step();
  EXPECT_EQ(destroyedWhenHidden, (std::vector<bool>{false}));
  EXPECT_TRUE(interstitial->isDestroyed());
}

TEST_F(WebViewAdsTest, ADestroyedAdRefusesItsShowWithoutCallingJava) {
  DeliverReady(AdUnit::Banner, {ServerOffer("banner", "/banner.png")});
  DeliverReady(AdUnit::Interstitial, {ServerOffer("interstitial")});
  DeliverReady(AdUnit::Rewarded, {ServerOffer("rewarded")});
  const std::pair<std::shared_ptr<WebViewAd>, const char*> cases[] = {
      {NewAd<Banner>(), "ShowBanner"}, {NewAd<Interstitial>(), "ShowInterstitial"}, {NewAd<Rewarded>(), "ShowRewarded"}};
  for (const auto& [ad, showMethod] : cases) {
    ad->Destroy();
    EXPECT_THROW(ad->Show(), Tessarin::InvalidOperationException);
    // With exceptions switched off the same refusal is logged as an error and Show returns
    // normally. The switch is set back straight after the call, because the next pass expects a
    // throw again.
    Tessarin::Utility::Exceptions::SetThrowExceptions(false);
    log.Clear();
    ad->Show();
    Tessarin::Utility::Exceptions::SetThrowExceptions(true);
    EXPECT_EQ(log.Count(engine::LogType::Error, WebViewAd::DisposedError), 1) << showMethod;
    // Without a single recorded call the loop below would check nothing and pass.
    EXPECT_TRUE(device->calls().size() > 0);
    for (const auto& call : device->calls()) EXPECT_NE(call.member, showMethod);
  }
  // Only the banner tells Java, and it stays in the map until Java has unloaded it.
  EXPECT_EQ(device->CallsOf(BannerClass, "UnloadBanner").size(), 1u);
  // No frame is run after Destroy in this test, so no answer from the phone has been routed that
  // could take the banner out of the map.
  const auto banner = cases[0].first;
  EXPECT_TRUE(BannerController::controller()->FindAd(banner->identifier()));
}

TEST_F(WebViewAdsTest, BannersDropOffersWhoseContentIsAnMp4ClipByItsExactExtension) {
  const auto controller = std::dynamic_pointer_cast<BannerController>(service->GetAdUnitController(AdUnit::Banner));
  ASSERT_TRUE(controller);
  // The extension is taken from the end of the whole address and compared with its letter case.
  // "/a.MP4", "/a.mp4?v=2" and "/a.mp4/image" therefore stay, and the clips at both ends of the
  // list go. The remaining offers keep their order.
  controller->SetWaterfallsData({ServerOffer("clip", "/a.mp4"), ServerOffer("capitals", "/a.MP4"),
                                 ServerOffer("query", "/a.mp4?v=2"), ServerOffer("image", "/a.png"),
                                 ServerOffer("folder", "/a.mp4/image"), ServerOffer("clip2", "/b/c.mp4")});
  const auto queue = controller->GetQueue("default");
  ASSERT_TRUE(queue);
  Strings kept;
  for (std::size_t i = 0; i < queue->Count(); ++i) kept.push_back(queue->At(i)->internalIdentifier);
  EXPECT_EQ(kept, (Strings{"capitals", "query", "image", "folder"}));

  controller->SetWaterfallsData({ServerOffer("clip", "/a.mp4")});
  // When every offer is dropped there is no queue at all rather than an empty one, and the four
  // offers kept from the earlier data are gone too.
  EXPECT_FALSE(controller->GetQueue("default"));
  EXPECT_FALSE(service->IsAdAvailable(AdUnit::Banner));
  EXPECT_EQ(BannerController::supportedBannerSize().width, 320.0f);
  EXPECT_EQ(BannerController::supportedBannerSize().height, 50.0f);
}

TEST_F(WebViewAdsTest, TheRewardedLookupReportsEachStepAndEveryUnitNeedsAHostPage) {
  // Delivered directly and not through DeliverReady, which would wait until the files are on the
  // device and so skip the state tested first.
  Source().Deliver(AdUnit::Rewarded, {ServerOffer("rewarded")});
  EXPECT_FALSE(NewAd<Rewarded>("elsewhere"));
  EXPECT_TRUE(log.Contains("Rewarded placement elsewhere"));
  EXPECT_TRUE(log.Contains("[CP] No waterfall queue for elsewhere"));
  // The queue exists and holds the offer, but no entry of it is ready, so the lookup gets one step
  // further than for the unknown placement.
  EXPECT_FALSE(NewAd<Rewarded>()) << "its files are not on the device yet";
  EXPECT_TRUE(log.Contains("[CP] queue size for default is 1"));
  EXPECT_TRUE(log.Contains("[CP] GetNextReadyQueueElement returned null, placement = default"));
  ASSERT_TRUE(RunUntil([&] { return service->IsAdAvailable(AdUnit::Rewarded); }));
  const auto ad = NewAd<Rewarded>();
  ASSERT_TRUE(ad);
  EXPECT_EQ(ad->currentlyDisplayedAdInfo().promotedAppId, "rewarded");
  EXPECT_EQ(ad->currentlyDisplayedAdInfo().placementIdentifier, "default");

  // An offer without a host page is available but never handed out as a web-view ad.
  Source().Deliver(AdUnit::Interstitial, {ServerOffer("pageless", "/clip.mp4", false)});
  ASSERT_TRUE(RunUntil([&] { return service->IsAdAvailable(AdUnit::Interstitial); }));
  // Availability looks at the offer alone, so it can be true while no ad is handed out. NewAd
  // casts the result, so null stands for no ad as well as for an ad of another type.
  EXPECT_FALSE(NewAd<Interstitial>());
}

}  // namespace
