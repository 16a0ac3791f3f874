/*
 * Runs the three click targets against a loopback server and checks which tracking addresses each
 * one requests, which address it opens and what it reports. A case gives the target, the paths, a
 * change to the ad and the expected outcome. Info turns the paths into addresses, Run starts the
 * target and waits for its task, and the opened addresses are read back from engine::Application.
 * The opened addresses and the request counts add up across cases, so the first are cleared and
 * the second compared as differences.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "crosspromo/targets/click_target_using_v3_waterfall.h"
#include "crosspromo/targets/default_click_target.h"
#include "crosspromo/targets/redirect_and_open_store_click_target.h"
#include "engine/core/application.h"
#include "tests/crosspromo/crosspromo_fixture.h"
#include "tests/support/closed_loopback_port.h"
#include "tests/support/loopback_server.h"

namespace {

using namespace crosspromo_testing;
using Strings = std::vector<std::string>;

constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.example.promoted&referrer=cp";
// The query of kStorePage under the market scheme: the id and the referrer given by the redirect
// are carried over.
constexpr const char* kStoreApp = "market://details?id=com.example.promoted&referrer=cp";
// What the V3 target opens when no usable redirect gives it a page. It has no referrer, which
// tells it apart from kStoreApp.
constexpr const char* kStoreDetails = "market://details?id=com.example.promoted&utm_source=";

// The loopback server plays the tracking server: "/store" and "/store2" redirect to the
// store's web page (with 302, "/moved" with 301), "/intent" to an address no opener may take;
// "/ok" and "/landing" answer 200, "/broken" 500. Only targets that follow no redirects are
// sent to the redirecting routes, so nothing leaves the machine.
class ClickTargetsTest : public CrossPromoTest {
 protected:
  ClickTargetsTest() {
    server.Redirect("/store", kStorePage, 302);
    server.Redirect("/store2", "https://play.google.com/store/apps/details?id=com.example.second", 302);
    server.Redirect("/moved", kStorePage, 301);
    server.Redirect("/intent", "intent://details?id=com.example.promoted#Intent;end", 302);
    server.Respond("/ok", 200, "tracked");
    server.Respond("/broken", 500, "server error");
    server.Respond("/landing", 200, "a web page");
  }

  DisplayedAdInfo Info(const Strings& clickPaths) const {
    DisplayedAdInfo info;
    info.placementIdentifier = "default";
    info.promotedAppId = "com.example.promoted";
    info.bundleId = "com.example.promoted";
    for (const std::string& path : clickPaths) {
      // An empty path stays an empty address, "closed" becomes an address on a port where nothing
      // listens, and anything else is a path on the loopback server.
      info.clickTrackingUrls.push_back(path.empty() ? std::string() : path == "closed" ? closed.url("/t") : server.url(path));
    }
    return info;
  }

  // Initialize runs on every call, so a target used for several clicks is initialized again before
  // each.
  ClickResult Run(IClickTarget& target, const DisplayedAdInfo& info) {
    target.Initialize();
    const Tessarin::Utility::Task<ClickResult> click = target.ExecuteClick(AdUnit::Banner, info);
    // The request needs time, so the fixture is run until the task completes. This is an EXPECT
    // because a fatal assertion cannot be used in a function that returns a value; the next line
    // therefore avoids reading the result of an unfinished task.
    EXPECT_TRUE(RunUntil([&] { return click.IsCompleted(); }));
    return click.IsCompleted() ? click.Result() : ClickResult{};
  }

  testing_support::LoopbackServer server;
  testing_support::ClosedLoopbackPort closed;
};

enum class Kind { V3, Redirect, Default };

// An entry of opened that starts with "/" is a path on the loopback server and is turned into a
// full address when compared. The requests are the number expected from this case alone, and a 0
// states that the path must not be asked for.
struct Case {
  const char* what;
  Kind target;
  Strings clicks;
  std::function<void(DisplayedAdInfo&)> adjust;
  Strings opened;
  bool handled;
  bool tracked;
  std::map<std::string, int> requests;
};

TEST_F(ClickTargetsTest, EachTargetTracksTheClickAndOpensTheRightPage) {
  const auto none = [](DisplayedAdInfo&) {};
  // With this set the V3 target sends no tracking and opens the store details, unless the address
  // itself asks for a redirect. That request is counted under "/store", without its query.
  const auto clickedBefore = [](DisplayedAdInfo& info) { info.alreadyClicked = true; };
  const Case cases[] = {
      {"first click: the redirect's store page opens in the store app", Kind::V3, {"/store"}, none, {kStoreApp}, true,
       true, {{"/store", 1}}},
      {"a 301 is a redirect too", Kind::V3, {"/moved"}, none, {kStoreApp}, true, true, {{"/moved", 1}}},
      {"a tracked ad's next click sends nothing and opens the store details", Kind::V3, {"/store"}, clickedBefore,
       {kStoreDetails}, true, true, {{"/store", 0}}},
      {"an address asking for a redirect is sent on every click", Kind::V3, {"/store?redirect=true"}, clickedBefore,
       {kStoreApp}, true, true, {{"/store", 1}}},
      {"no redirect: the store details", Kind::V3, {"/ok"}, none, {kStoreDetails}, true, true, {{"/ok", 1}}},
      {"a failed tracking request still opens the store but is not tracked", Kind::V3, {"/broken"}, none,
       {kStoreDetails}, true, false, {{"/broken", 1}}},
      {"an unreachable tracking server likewise", Kind::V3, {"closed"}, none, {kStoreDetails}, true, false, {}},
      {"a web address: only the first tracking address, then the page with https", Kind::V3, {"/ok", "/store"},
       [](DisplayedAdInfo& info) { info.webUrl = "example.com/game"; }, {"https://example.com/game"}, true, true,
       {{"/ok", 1}, {"/store", 0}}},
      {"the default page wins over a web address", Kind::V3, {"/ok"},
       [](DisplayedAdInfo& info) {
         // A web address and a store address are both set, so the row shows which wins:
         // useDefaultPage makes the store address open.
         info.webUrl = "https://example.com/game";
         info.useDefaultPage = true;
         info.storeUrl = "https://store.example/promoted";
       },
       {"https://store.example/promoted"}, true, true, {{"/ok", 1}}},
      {"two redirects: the first one opens", Kind::V3, {"/store", "/store2"}, none, {kStoreApp}, true, true,
       {{"/store", 1}, {"/store2", 1}}},
      {"a redirect to an address no opener may take is refused for the store details", Kind::V3, {"/intent"}, none,
       {kStoreDetails}, true, true, {{"/intent", 1}}},
      {"a web address no opener may take leaves the click unhandled", Kind::V3, {"/ok"},
       [](DisplayedAdInfo& info) { info.webUrl = "intent://open"; }, {}, false, true, {{"/ok", 1}}},
      {"an empty tracking address is never requested", Kind::V3, {"", "/store"}, none, {kStoreApp}, true, true,
       {{"/store", 1}}},
      {"redirect target, 200: the tracking address itself opens", Kind::Redirect, {"/landing"}, none,
       {"/landing"}, true, true, {{"/landing", 1}}},
      {"redirect target, 302: the store app", Kind::Redirect, {"/store", "/store2"}, none, {kStoreApp}, true, true,
       {{"/store", 1}, {"/store2", 1}}},
      {"redirect target, 301 is not followed", Kind::Redirect, {"/moved"}, none, {"/moved"}, true, true,
       {{"/moved", 1}}},
      {"redirect target leaves ads with an alternative address alone", Kind::Redirect, {"/store"},
       [](DisplayedAdInfo& info) { info.alternativeClickUrl = "https://example.com/alt"; }, {}, false, false,
       {{"/store", 0}}},
      {"redirect target, unreachable server: unhandled", Kind::Redirect, {"closed"}, none, {}, false, false, {}},
      {"default target: every address is sent, then the alternative address opens", Kind::Default,
       {"/ok", "/landing"}, [](DisplayedAdInfo& info) { info.alternativeClickUrl = "https://example.com/alt"; },
       {"https://example.com/alt"}, true, true, {{"/ok", 1}, {"/landing", 1}}},
      {"default target without an alternative: the first address opens", Kind::Default, {"/ok", "/broken"}, none,
       {"/ok"}, true, false, {{"/ok", 1}, {"/broken", 1}}},
      {"default target, nothing to send or open", Kind::Default, {}, none, {}, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Application::ClearOpenedUrls();
    std::map<std::string, int> before;
    // The server's counts run on through all cases, so the state before this click is noted and
    // subtracted below.
    for (const auto& [path, count] : c.requests) before[path] = server.RequestCount(path);

    DisplayedAdInfo info = Info(c.clicks);
    c.adjust(info);
    // A new target for each case, so nothing that a target remembers can reach the next one.
    std::unique_ptr<IClickTarget> target;
    switch (c.target) {
      case Kind::V3: target = std::make_unique<ClickTargetUsingV3Waterfall>(); break;
      case Kind::Redirect: target = std::make_unique<RedirectAndOpenStoreClickTarget>(); break;
      case Kind::Default: target = std::make_unique<DefaultClickTarget>(); break;
    }
    const ClickResult result = Run(*target, info);

    Strings expected;
    for (const std::string& url : c.opened) expected.push_back(url.starts_with("/") ? server.url(url) : url);
    EXPECT_EQ(engine::Application::openedUrls(), expected);
    EXPECT_EQ(result.handled, c.handled);
    EXPECT_EQ(result.tracked, c.tracked);
    for (const auto& [path, count] : c.requests) EXPECT_EQ(server.RequestCount(path) - before[path], count) << path;
  }
}

TEST_F(ClickTargetsTest, AClickWhoseTrackingFailedIsTrackedByTheNextClick) {
  // A 503 is an answer, but not a successful one, so the store opens and the click stays
  // untracked.
  server.Respond("/flaky", 503, "busy");
  ClickTargetUsingV3Waterfall target;
  DisplayedAdInfo info = Info({"/flaky"});
  const ClickResult first = Run(target, info);
  EXPECT_TRUE(first.handled);
  EXPECT_FALSE(first.tracked);

  // The ad keeps what the dispatch reported: its next click sends the tracking again.
  info.alreadyClicked = first.tracked;
  // The new answer does not reset the count of the path: the 2 below is the click that got the 503
  // plus the one that got the 200.
  server.Respond("/flaky", 200, "tracked");
  const ClickResult second = Run(target, info);
  EXPECT_TRUE(second.tracked);
  EXPECT_EQ(server.RequestCount("/flaky"), 2);

  info.alreadyClicked = second.tracked;
  Run(target, info);
  EXPECT_EQ(server.RequestCount("/flaky"), 2) << "a tracked click is not sent again";
}

TEST_F(ClickTargetsTest, TheV3TargetAnnouncesEachClickAndLogsWhatItOpens) {
  int announced = 0;
  // The subscription is made before any target exists, so the event belongs to the class and not
  // to one object. The handler refers to a local counter and must not run after this test has
  // ended.
  const auto subscription = ClickTargetUsingV3Waterfall::Click().Subscribe([&](const DisplayedAdInfo& info) {
    EXPECT_EQ(info.bundleId, "com.example.promoted");
    ++announced;
  });
  ClickTargetUsingV3Waterfall target;
  Run(target, Info({"/store", "/store2"}));
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(log.Contains("opening store for {\"placementIdentifier\":\"default\""));
  EXPECT_TRUE(log.Contains("[CP] returning redirection link market://details?id=com.example.promoted&referrer=cp"));
  // Both addresses answer with a redirect to the store. The first in the ad's order is opened, and
  // the log names the other by its tracking address, not by the page it leads to.
  EXPECT_TRUE(log.Contains("[cp] Multiple links redirecting to the store found, ignoring " + server.url("/store2")));
}

}  // namespace
