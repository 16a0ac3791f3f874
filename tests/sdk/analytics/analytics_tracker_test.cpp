/*
 * Runs the started SDK against a simulated device and checks which analytics events the tracker
 * sends. The event tests note the length of the device's event list, act, step the driver and
 * compare only what was added. A failure event also depends on a connectivity probe, so its test
 * points the probe's static URL at local servers. Tablet detection is driven by scripted screen
 * densities, or by a display query that throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/analytics/analytics_tracker.h"
#include "sdk/facade/vexta.h"
#include "tests/sdk/sdk_fixture.h"
#include "tests/support/closed_loopback_port.h"
#include "tests/support/loopback_server.h"

namespace {

using Vexta::AdType;
using Vexta::AnalyticsTracker;
using Vexta::VEXTA;

class AnalyticsTrackerTest : public sdk_testing::SdkTest {
 protected:
  // The probe URL is a static that outlives the test object, so the value found here is kept and
  // the destructor puts it back. Otherwise the URL of a local server that no longer runs would
  // stay set for later tests.
  AnalyticsTrackerTest() : previousProbe_(AnalyticsTracker::connectivityProbeUrl) {}
  ~AnalyticsTrackerTest() override { AnalyticsTracker::connectivityProbeUrl = previousProbe_; }

  AnalyticsTracker& Tracker() { return *VEXTA::Instance()->analyticsTracker(); }

  // The events sent since `from`, each as its name and its parameters' texts.
  std::vector<std::string> EventsSince(std::size_t from) const {
    std::vector<std::string> texts;
    const auto events = device->analytics().events();
    // Starting at `from` skips what the SDK sent while it was starting, so the expected lists hold
    // only the events of the calls under test.
    for (std::size_t i = from; i < events.size(); ++i) {
      std::string text = events[i].name;
      if (events[i].parameters) {
        for (const auto& [name, value] : *events[i].parameters) text += " " + name + "=" + value.ToString();
      }
      texts.push_back(text);
    }
    return texts;
  }

 private:
  std::string previousProbe_;
};

TEST_F(AnalyticsTrackerTest, DisplaysAndFillsAreSentForEveryTypeButTheBanner) {
  StartUntilAds();
  const std::size_t from = device->analytics().events().size();
  // Six calls give four events: the three banner calls give none, the interstitial display one,
  // the rewarded display two (ad and ad_video) and the rewarded fill one.
  Tracker().TrackDisplay(AdType::banner, "bottom");
  Tracker().TrackFill(AdType::banner);
  Tracker().TrackAdFail(AdType::banner, "bottom");
  Tracker().TrackDisplay(AdType::interstitial, "level_end");
  Tracker().TrackDisplay(AdType::rewarded, "double_money");
  Tracker().TrackFill(AdType::rewarded);
  Step(3);
  EXPECT_EQ(EventsSince(from), (std::vector<std::string>{
                                   "ad ad_location=\"level_end\" ad_type=\"interstitial\"",
                                   "ad ad_location=\"double_money\" ad_type=\"rewarded\"",
                                   "ad_video ad_location=\"double_money\"",
                                   "ad_fill ad_type=\"rewarded\"",
                               }));
}

TEST_F(AnalyticsTrackerTest, AFailureIsSentOnlyWhenTheProbeReachesTheNetwork) {
  testing_support::LoopbackServer server;
  server.Respond("/probe", 200, "<html></html>", "text/html");
  server.Respond("/missing", 404, "gone");
  testing_support::ClosedLoopbackPort closed;
  struct Case {
    std::string probe;
    std::vector<std::string> sent;
  };
  // Reaching a server is not enough: the 404 answer counts as no network, just like the refused
  // connection, and gives the warning in place of the event.
  const Case cases[] = {
      {server.url("/probe"), {"ad_fail ad_location=\"skin\" ad_type=\"rewarded\""}},
      {server.url("/missing"), {}},
      {closed.url("/probe"), {}},
  };
  StartUntilAds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.probe);
    AnalyticsTracker::connectivityProbeUrl = c.probe;
    const std::size_t from = device->analytics().events().size();
    // The log keeps the warnings of earlier cases, so this case is judged by the increase from
    // here and not by the total.
    const int warnings = log.Count(engine::LogType::Warning, AnalyticsTracker::NoInternetWarning);
    VEXTA::TrackNoRewardedVideo("skin");
    // The probe is answered some time after the call, so the wait ends on either outcome, a new
    // event or one more warning. Waiting for the event alone would run out in the two cases that
    // send none.
    ASSERT_TRUE(StepUntilAnswered([&] {
      return !EventsSince(from).empty() || log.Count(engine::LogType::Warning, AnalyticsTracker::NoInternetWarning) > warnings;
    }));
    EXPECT_EQ(EventsSince(from), c.sent);
    EXPECT_EQ(log.Count(engine::LogType::Warning, AnalyticsTracker::NoInternetWarning) - warnings, c.sent.empty() ? 1 : 0);
  }
}

TEST_F(AnalyticsTrackerTest, APhoneIsAnnouncedOnceAndATabletNever) {
  struct Case {
    const char* name;
    float dpi;
    int sent;
  };
  // Only the density differs. Both rows stand for the same pixel diagonal, 4.6 x 480 = 9.2 x 240 =
  // 2208, so half the density means twice the size in inches.
  const Case cases[] = {{"a 4.6 inch phone", 480, 1}, {"a 9.2 inch tablet", 240, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    device->screenMetrics().SetScript({c.dpi, c.dpi});
    StartUntilAds();
    EXPECT_EQ(AnalyticsTracker::IsTablet(), c.sent == 0);
    Tracker().TrackNoTablet();
    int sent = 0;
    // Counts over the whole run, the start included, so an announcement during the start and the
    // explicit call above must together give one.
    for (const auto& event : device->analytics().events()) sent += event.name == "no_tablet";
    EXPECT_EQ(sent, c.sent);
    // Clears the stored values, so that nothing this case saved can decide whether the next one
    // announces.
    platform::KeyValueStore::Default().DeleteAll();
  }
}

TEST_F(AnalyticsTrackerTest, AFailingDisplayQueryCountsAsNoTablet) {
  StartUntilAds();
  // The Java exception has to be caught inside IsTablet, which then answers false instead of
  // passing it on to the caller.
  device->ThrowOnCall(platform::android::kDisplayClass, "getMetrics", "java.lang.SecurityException", "no", -1);
  EXPECT_FALSE(AnalyticsTracker::IsTablet());
}

}  // namespace
