/*
 * Shows banner, interstitial and rewarded pages through the Java web-view classes and compares the
 * events their listeners receive, each as ad id, event id and data. The fixture writes the page
 * and content files first, since a page whose content is missing doesn't display. A script sets
 * the load time and what the user does, and events arrive only as the test advances the device's
 * clock. The tests also cover listeners that are set late or swapped, and pages closed by hand.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/android/device_test_fixture.h"

namespace {

using namespace android_testing;

using Event = std::vector<std::string>;  // adId, eventId, data

// The web-view classes with a host page and a content file on the device, and one listener
// per class.
class WebViewAdsTest : public DeviceTest {
 protected:
  WebViewAdsTest() {
    std::ofstream(page()) << "<html></html>";
    std::ofstream(clip()) << "clip";
    // EventsOf uses the WebViewKind value as an index into listeners, so this order must match
    // that enum.
    for (const char* name : {kWebViewBannerClass, kWebViewInterstitialClass, kWebViewRewardedClass}) {
      auto listener = Listener(kWebViewAdListenerInterface);
      JavaClass(name).CallStatic("SetAdEventListener", listener);
      listeners.push_back(listener);
    }
  }

  std::string page() const { return (dataDir.path() / "page.html").string(); }
  std::string clip() const { return (dataDir.path() / "clip.mp4").string(); }
  std::string Content(const std::string& file) const { return R"({"$asset_path_0$":"file://)" + file + R"("})"; }

  // The events the class's listener received, each checked to come from the device thread.
  std::vector<Event> EventsOf(WebViewKind kind) const {
    std::vector<Event> events;
    for (const auto& received : listeners[static_cast<int>(kind)]->received()) {
      EXPECT_EQ(received.method, kWebViewAdListenerMethod);
      EXPECT_NE(received.thread, std::this_thread::get_id());
      std::vector<std::string> texts;
      // The listener's arguments are expected to be strings throughout, so the value is
      // dereferenced without a check.
      for (const JavaValue& argument : received.args) texts.push_back(*argument.stringValue());
      events.push_back(texts);
    }
    return events;
  }

  std::vector<std::shared_ptr<RecordingProxy>> listeners;
};

TEST_F(WebViewAdsTest, AFullScreenPageShowsWhenItsFilesExistAndTheUserClosesItAsScripted) {
  WebViewAdsScript script;
  script.user.closeAfter = 4000ms;
  script.user.clicks = true;
  device->webViews().SetScript(script);

  JavaClass(kWebViewRewardedClass).CallStatic("ShowRewarded", std::string("r1"), page(), Content(clip()));
  // The unscripted load time is 300 ms. At 299 ms the page already holds the screen but has sent
  // nothing, and the next millisecond brings "shown".
  device->AdvanceTime(299ms);
  EXPECT_TRUE(EventsOf(WebViewKind::Rewarded).empty()) << "the page is still loading";
  EXPECT_EQ(device->webViews().onScreen(WebViewKind::Rewarded), "r1");
  device->AdvanceTime(1ms);
  EXPECT_EQ(EventsOf(WebViewKind::Rewarded), (std::vector<Event>{{"r1", "shown", "true"}}));
  // The scripted 4000 ms have now passed since the page was shown. The click comes before the
  // close, and "true" on the rewarded close says that the user watched to the end.
  device->AdvanceTime(4s);
  EXPECT_EQ(EventsOf(WebViewKind::Rewarded),
            (std::vector<Event>{{"r1", "shown", "true"}, {"r1", "click", ""}, {"r1", "hidden", "true"}}));
  EXPECT_EQ(device->webViews().onScreen(WebViewKind::Rewarded), "");

  // A page whose content file is missing, or a second show while one is up, does not display.
  script.user.closeAfter.reset();
  script.user.clicks = false;
  device->webViews().SetScript(script);
  // i1 fails for its missing file and so doesn't take the screen; i2 can still show, and i3 then
  // fails because i2 is up.
  JavaClass(kWebViewInterstitialClass).CallStatic("ShowInterstitial", std::string("i1"), page(), Content(clip() + ".gone"));
  JavaClass(kWebViewInterstitialClass).CallStatic("ShowInterstitial", std::string("i2"), page(), Content(clip()));
  JavaClass(kWebViewInterstitialClass).CallStatic("ShowInterstitial", std::string("i3"), page(), Content(clip()));
  device->AdvanceTime(1s);
  EXPECT_EQ(EventsOf(WebViewKind::Interstitial),
            (std::vector<Event>{{"i1", "shown", "false"}, {"i2", "shown", "true"}, {"i3", "shown", "false"}}));
  EXPECT_EQ(device->webViews().onScreen(WebViewKind::Interstitial), "i2");
  const auto shows = device->webViews().shows();
  // The rewarded show of r1 is at index 0, so i1 is at 1 and i2 at 2. Shows that didn't display
  // are recorded as well.
  ASSERT_EQ(shows.size(), 4u);
  EXPECT_EQ(shows[1].adId, "i1");
  EXPECT_EQ(shows[1].hostPagePath, page());
  EXPECT_FALSE(shows[1].displays);
  EXPECT_TRUE(shows[2].displays);
}

TEST_F(WebViewAdsTest, ARewardedPageClosedEarlyReportsNoRewardUnderTheScriptedEvent) {
  WebViewAdsScript script;
  script.loadTime = 0ms;
  script.user.closeAfter = 1000ms;
  script.user.watchesToEnd = false;
  // The script can rename the rewarded close event, so a test can imitate a page that reports it
  // under another name. The data still tells whether a reward is due, here "false".
  script.user.rewardedCloseEvent = "OnAdHidden";
  device->webViews().SetScript(script);
  JavaClass(kWebViewRewardedClass).CallStatic("ShowRewarded", std::string("r1"), page(), Content(clip()));
  device->AdvanceTime(1s);
  EXPECT_EQ(EventsOf(WebViewKind::Rewarded),
            (std::vector<Event>{{"r1", "shown", "true"}, {"r1", "OnAdHidden", "false"}}));
}

// The app shows a full-screen page first and sets its listener right after; a phone that
// answers at once keeps what the page sent until then.
TEST_F(WebViewAdsTest, EventsSentBeforeAListenerIsSetReachItOnceItIsSet) {
  WebViewAdsScript script;
  script.loadTime = 0ms;
  script.user.closeAfter = 10ms;
  device->webViews().SetScript(script);
  const JavaClass interstitial(kWebViewInterstitialClass);
  // The constructor has already set a listener. Passing null takes it back, so the events below
  // have nowhere to go and must be kept.
  interstitial.CallStatic("SetAdEventListener", JavaValue::Null(kWebViewAdListenerInterface));
  interstitial.CallStatic("ShowInterstitial", std::string("i1"), page(), Content(clip()));
  device->AdvanceTime(1s);
  EXPECT_FALSE(device->webViews().hasListener(WebViewKind::Interstitial));

  auto late = Listener(kWebViewAdListenerInterface);
  interstitial.CallStatic("SetAdEventListener", late);
  // Setting the listener doesn't call it directly; the kept events are delivered, in their
  // original order, once the clock moves.
  device->AdvanceTime(1ms);
  std::vector<Event> received;
  for (const auto& call : late->received()) {
    std::vector<std::string> texts;
    for (const JavaValue& argument : call.args) texts.push_back(*argument.stringValue());
    received.push_back(texts);
  }
  EXPECT_EQ(received, (std::vector<Event>{{"i1", "shown", "true"}, {"i1", "hidden", ""}}));
  EXPECT_TRUE(EventsOf(WebViewKind::Interstitial).empty()) << "the listener set first was taken back";
}

// The person in front of the phone closes a full-screen page that waits for them.
TEST_F(WebViewAdsTest, APersonClosesAFullScreenPage) {
  WebViewAdsScript script;
  script.loadTime = 0ms;
  script.user.closeAfter.reset();
  device->webViews().SetScript(script);
  // The user can't close a kind that has no page up, and the call reports that by returning false.
  EXPECT_FALSE(device->webViews().UserCloses(WebViewKind::Rewarded, true)) << "nothing is up";
  JavaClass(kWebViewRewardedClass).CallStatic("ShowRewarded", std::string("r1"), page(), Content(clip()));
  // Each kind has its own place on screen, so this interstitial shows while the rewarded page is
  // still up.
  JavaClass(kWebViewInterstitialClass).CallStatic("ShowInterstitial", std::string("i1"), page(), Content(clip()));
  device->AdvanceTime(1s);
  EXPECT_EQ(device->webViews().showOf("i1")->displayContent, Content(clip()));
  EXPECT_TRUE(device->webViews().UserCloses(WebViewKind::Rewarded, false));
  // The flag matters for rewarded pages alone: the false above becomes the data of that "hidden"
  // event, while this true is dropped and the interstitial's data stays empty.
  EXPECT_TRUE(device->webViews().UserCloses(WebViewKind::Interstitial, true));
  device->AdvanceTime(1ms);
  EXPECT_EQ(EventsOf(WebViewKind::Rewarded), (std::vector<Event>{{"r1", "shown", "true"}, {"r1", "hidden", "false"}}));
  EXPECT_EQ(EventsOf(WebViewKind::Interstitial), (std::vector<Event>{{"i1", "shown", "true"}, {"i1", "hidden", ""}}));
  EXPECT_EQ(device->webViews().onScreen(WebViewKind::Rewarded), "");
  // An unknown ad id gives an empty result, which is why the lookup of i1 above could be
  // dereferenced only after its show.
  EXPECT_FALSE(device->webViews().showOf("gone"));
}

TEST_F(WebViewAdsTest, ABannerStaysLoadedUntilUnloadedAndANewOneOverridesIt) {
  const JavaClass banner(kWebViewBannerClass);
  banner.CallStatic("ShowBanner", std::string("b1"), page(), Content(clip()));
  device->AdvanceTime(1s);
  // Hiding leaves b1 loaded. Showing b2 therefore sends "override" for b1 before b2's own "shown".
  banner.CallStatic("HideBanner");
  banner.CallStatic("ShowBanner", std::string("b2"), page(), Content(clip()));
  device->AdvanceTime(1s);
  EXPECT_EQ(device->webViews().onScreen(WebViewKind::Banner), "b2");
  banner.CallStatic("UnloadBanner");
  banner.CallStatic("UnloadBanner");  // nothing is loaded any more
  device->AdvanceTime(1s);
  // The second UnloadBanner adds no event, so the list ends with a single "unloaded", and that is
  // for b2.
  EXPECT_EQ(EventsOf(WebViewKind::Banner), (std::vector<Event>{{"b1", "shown", "true"},
                                                                {"b1", "hidden", ""},
                                                                {"b1", "override", ""},
                                                                {"b2", "shown", "true"},
                                                                {"b2", "unloaded", ""}}));
  EXPECT_EQ(device->webViews().onScreen(WebViewKind::Banner), "");

  // Any event a page may send reaches the listener set at the time it is sent.
  auto later = Listener(kWebViewAdListenerInterface);
  // The event is due in 500 ms and the listener is swapped before then, so the new listener gets
  // it: the choice is made at delivery, not when the event is queued.
  device->webViews().SendEvent(WebViewKind::Banner, "b9", "OnAdHidden", "data", 500ms);
  banner.CallStatic("SetAdEventListener", later);
  device->AdvanceTime(500ms);
  ASSERT_EQ(later->count(), 1u);
  EXPECT_EQ(later->received()[0].args[1], JavaValue::String("OnAdHidden"));
  // The injected event isn't a Java call, so the log still holds just the shows of b1 and b2.
  EXPECT_EQ(device->CallsOf(kWebViewBannerClass, "ShowBanner").size(), 2u);
}

}  // namespace
