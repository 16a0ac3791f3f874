/*
 * Runs the click-target handler directly, without a page or a service, and looks at it from two
 * sides: the URLs the application was asked to open and the requests that reach a loopback server.
 * Each route appends "METHOD path" to one list under a mutex, so a test can compare methods and
 * order in a single check. The handler's work comes back as tasks, which the tests complete by
 * running the fixture's loop before they read the requests.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "crosspromo/more_games/default_more_games_click_target_handler.h"
#include "engine/core/application.h"
#include "tests/crosspromo/ad_unit_fixture.h"
#include "tests/support/closed_loopback_port.h"
#include "tests/support/loopback_server.h"

namespace {

using namespace crosspromo_testing;
using Tessarin::CrossPromo::CrossPromoAnalytics;
using Tessarin::CrossPromo::CrossPromoAnalyticsItem;
using Tessarin::CrossPromo::CrossPromoClickTarget;
using Tessarin::CrossPromo::CrossPromoGooglePlayTarget;
using Tessarin::CrossPromo::DefaultMoreGamesClickTargetHandler;
using Strings = std::vector<std::string>;

// The handler against a tracking server that records each request's method and path.
class MoreGamesHandlerTest : public AdUnitTest {
 protected:
  // The opened URLs are static state of the application, so they are cleared first; otherwise a
  // store link from an earlier test would break the checks that nothing opened.
  MoreGamesHandlerTest() {
    engine::Application::ClearOpenedUrls();
    for (const char* path : {"/shown/a", "/shown/a/post", "/tap/a", "/tap/a/put"}) {
      server.Handle(path, [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        requests.push_back(request.method + " " + request.path);
        response.status = 204;
      });
    }
  }

  CrossPromoAnalytics Analytics() const {
    CrossPromoAnalytics analytics;
    // The dead address stands between two live ones on purpose: the last link arrives only if a
    // failure does not end the sequence. The method texts vary as well: "" must go out as GET and
    // "post" as POST.
    analytics.onImpression = std::vector<CrossPromoAnalyticsItem>{
        {server.url("/shown/a"), ""}, {closed.url("/gone"), "GET"}, {server.url("/shown/a/post"), "post"}};
    analytics.onClick = std::vector<CrossPromoAnalyticsItem>{{server.url("/tap/a"), "GET"}, {server.url("/tap/a/put"), "PUT"}};
    return analytics;
  }
  Strings Requests() {
    std::lock_guard lock(mutex);
    return requests;
  }
  bool Await(const Tessarin::Utility::Task<bool>& task) {
    return RunUntil([&] { return task.IsCompleted(); });
  }

  testing_support::LoopbackServer server;
  testing_support::ClosedLoopbackPort closed;
  DefaultMoreGamesClickTargetHandler handler;
  std::mutex mutex;
  Strings requests;
};

TEST_F(MoreGamesHandlerTest, TheStoreLinkCarriesTheBundleIdAndTheSourceEncoded) {
  struct Case {
    std::string bundleId, utmSource, link;
  };
  // An empty source falls back to the default one. In the last case "&" must become %26 and "="
  // %3D, as a raw "&" would end the id parameter early; the space becomes %20 and "#" %23.
  const Case cases[] = {
      {"com.quorvan.gems", "", "market://details?id=com.quorvan.gems&utm_source=quorvan_crosspromo"},
      {"com.quorvan.gems", "more_games", "market://details?id=com.quorvan.gems&utm_source=more_games"},
      {"a&b=c", "x y#z", "market://details?id=a%26b%3Dc&utm_source=x%20y%23z"},
  };
  for (const Case& c : cases) {
    CrossPromoGooglePlayTarget target;
    target.bundleId = c.bundleId;
    target.utmSource = c.utmSource;
    EXPECT_EQ(DefaultMoreGamesClickTargetHandler::StoreLinkOf(target), c.link);
  }
}

TEST_F(MoreGamesHandlerTest, AShownProductSendsItsImpressionLinksEachWithItsMethodAndNoClick) {
  const auto tracking = handler.HandleImpressionTracking(Analytics(), "a");
  ASSERT_TRUE(Await(tracking));
  EXPECT_EQ(Requests(), (Strings{"GET /shown/a", "POST /shown/a/post"}));
  EXPECT_EQ(log.Count(engine::LogType::Error, "Exception trying to use analytics onImpression link"), 1)
      << "the silent link is logged and the next one goes";
  EXPECT_TRUE(engine::Application::openedUrls().empty());

  CrossPromoAnalytics none;
  const auto nothing = handler.HandleImpressionTracking(none, "b");
  // With no links there is nothing to wait for: the task is already complete when it is returned,
  // and its result is false.
  ASSERT_TRUE(nothing.IsCompleted());
  EXPECT_FALSE(nothing.Result());
  EXPECT_TRUE(log.Contains("[CP ClickTarget Handler] null onImpression analytics for b"));
}

TEST_F(MoreGamesHandlerTest, ATappedProductOpensItsStorePageAndSendsItsClickLinks) {
  CrossPromoClickTarget target;
  target.googlePlay = CrossPromoGooglePlayTarget{{}, false, "com.quorvan.gems", {}};
  const auto click = handler.HandleClick(target, Analytics(), "a");
  EXPECT_EQ(engine::Application::openedUrls(),
            (Strings{"market://details?id=com.quorvan.gems&utm_source=quorvan_crosspromo"}))
      << "the store opens before the tracking is answered";
  ASSERT_TRUE(Await(click));
  EXPECT_EQ(Requests(), (Strings{"GET /tap/a", "PUT /tap/a/put"}));

  // Without click links or a Google Play target nothing opens.
  engine::Application::ClearOpenedUrls();
  CrossPromoAnalytics noClicks = Analytics();
  noClicks.onClick.reset();
  EXPECT_FALSE(handler.HandleClick(target, noClicks, "a").Result());
  EXPECT_FALSE(handler.HandleClick(CrossPromoClickTarget{}, Analytics(), "a").Result());
  EXPECT_TRUE(engine::Application::openedUrls().empty());
  // A missing click list and a missing Google Play target end in the same message, so the two
  // calls above add up to a count of 2.
  EXPECT_EQ(log.Count(engine::LogType::Error, "null onClick analytics for a"), 2);
}

TEST_F(MoreGamesHandlerTest, ARedirectCheckGivesTheLocationAndTurnsAStoreWebPageIntoTheStoreApp) {
  server.Redirect("/r/store", "https://play.google.com/store/apps/details?id=com.quorvan.gems");
  server.Redirect("/r/web", "https://games.example/gems");
  server.Respond("/r/none", 200, "ok");
  struct Case {
    std::string url;
    std::optional<std::string> location;
  };
  // An empty location has two causes here, an answer that is no redirect and a server that cannot
  // be reached, and the result does not tell them apart. Only the store's web address is
  // rewritten, keeping its id; the other location comes back unchanged.
  const Case cases[] = {{server.url("/r/store"), "market://details?id=com.quorvan.gems"},
                        {server.url("/r/web"), "https://games.example/gems"},
                        {server.url("/r/none"), std::nullopt},
                        {closed.url("/r"), std::nullopt}};
  for (const Case& c : cases) {
    const auto check = handler.MakeRequestAndCheckForRedirect(c.url);
    ASSERT_TRUE(RunUntil([&] { return check.IsCompleted(); }));
    EXPECT_EQ(check.Result(), c.location) << c.url;
  }
}

}  // namespace
