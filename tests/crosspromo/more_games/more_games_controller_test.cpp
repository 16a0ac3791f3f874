/*
 * Drives the more-games page from its data feed to its callbacks. A fixture source, created by the
 * service from its registered name, receives the controller; the test feeds page address, click
 * targets and analytics through it, and the page ad becomes available once the host page is
 * downloaded. Page events then enter through a static handler that finds the ad by its uid, called
 * by the test itself or by the scripted page of the fake device. So StartPage comes before
 * FeedPage, and FeedPage before TakePage can give an ad.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "crosspromo/more_games/i_more_games_controller.h"
#include "crosspromo/more_games/more_games.h"
#include "crosspromo/more_games/more_games_controller.h"
#include "engine/core/application.h"
#include "framework/utility/exceptions.h"
#include "tests/crosspromo/ad_unit_fixture.h"
#include "tests/support/loopback_server.h"

namespace {

using namespace crosspromo_testing;
using Strings = std::vector<std::string>;

// A source that also feeds the more-games page: it keeps the controller the service hands it.
class MoreGamesSource final : public IWaterfallsSource, public IMoreGamesWaterfallSource {
 public:
  static constexpr const char* FullName = "Fixtures.MoreGamesSource";
  void Initialize(AdControllerProvider) override {}
  void Deinitialize() override {}
  Tessarin::Utility::Task<std::shared_ptr<IAdSignature>> GetSkAdNetworkSignatureAsync(const std::string&, AdUnit,
                                                                                      std::uint16_t) override {
    return Tessarin::Utility::Task<std::shared_ptr<IAdSignature>>::FromResult(nullptr);
  }
  void AttachMoreGamesController(std::shared_ptr<IMoreGamesController> controller) override {
    attached = std::move(controller);
  }
  std::shared_ptr<IMoreGamesController> attached;
};

// The page of products "A", "B" and "C" on a trusted TLS server that also records the tracking
// requests; the phone's page opens in 10 ms and its person stays until the test closes it.
class MoreGamesTest : public AdUnitTest {
 protected:
  MoreGamesTest() {
    // The name registered here is the one StartPage writes into the node's configuration, so it
    // must be known before the service starts. Both interfaces are listed as bases, since the
    // source serves the waterfalls and the more-games page alike.
    Tessarin::Utility::ReflectionUtility::registry()
        ->Register<MoreGamesSource>(MoreGamesSource::FullName)
        .Bases<IWaterfallsSource, IMoreGamesWaterfallSource>();
    server.Respond("/more/page.html", 200, "<html>more games</html>", "text/html");
    for (const char* path : {"/seen/A", "/seen/C", "/tap/A"}) server.Respond(path, 204, "");
    platform::android::MoreGamesPageScript script;
    script.loadTime = std::chrono::milliseconds(10);
    script.closeAfter.reset();
    device->moreGamesPage().SetScript(script);
    engine::Application::ClearOpenedUrls();
  }

  void StartPage() {
    StartUnitsInCore({}, R"("waterfallsSource": "Fixtures.MoreGamesSource")");
    // The service creates the source itself, so the test fetches that instance back; a source
    // built by the test would never be handed the controller.
    source = std::dynamic_pointer_cast<MoreGamesSource>(service->WaterfallsSource());
    ASSERT_TRUE(source && source->attached);
  }
  // Feeds the page data (B without analytics) and waits until the host page is on the device.
  void FeedPage() {
    // The map keys "A", "B" and "C" are the product ids the page events carry, not the bundle ids.
    // A and C name no source, so their store links take the default one.
    clickTargets["A"].googlePlay = CrossPromoGooglePlayTarget{{}, false, "com.quorvan.a", {}};
    clickTargets["B"].googlePlay = CrossPromoGooglePlayTarget{{}, false, "com.quorvan.b", "b_source"};
    clickTargets["C"].googlePlay = CrossPromoGooglePlayTarget{{}, false, "com.quorvan.c", {}};
    analytics["A"].onImpression = std::vector<CrossPromoAnalyticsItem>{{server.url("/seen/A"), "GET"}};
    analytics["A"].onClick = std::vector<CrossPromoAnalyticsItem>{{server.url("/tap/A"), "POST"}};
    analytics["C"].onImpression = std::vector<CrossPromoAnalyticsItem>{{server.url("/seen/C"), ""}};
    // Given as http: the page is fetched over https all the same.
    std::string page = server.url("/more/page.html");
    page.replace(0, 5, "http");
    // The maps go in by pointer. They are members of the fixture, not locals of this method, so
    // they are still there when later events look products up.
    source->attached->SetMoreGamesData(page, &clickTargets, &analytics);
    ASSERT_TRUE(RunUntil([&] { return service->IsAdAvailable(AdUnit::MoreGames); }));
  }
  MoreGamesController& Controller() const {
    // The cast is to a reference, so a controller of another type throws std::bad_cast and does
    // not give a null to check for.
    return dynamic_cast<MoreGamesController&>(*service->GetAdUnitController(AdUnit::MoreGames));
  }
  // Gives the current page ad and records its events in arrival order. Each call subscribes again:
  // taken twice, the same ad would put "hidden" into the list twice, so a test that only wants to
  // compare ads asks the service directly. Without an ad it returns null and subscribes to
  // nothing.
  std::shared_ptr<MoreGames> TakePage() {
    auto page = service->GetAd<MoreGames>();
    if (page) {
      subscriptions.push_back(page->Shown().Subscribe([this] { events.push_back("shown"); }));
      subscriptions.push_back(page->ShowFailed().Subscribe([this] { events.push_back("show failed"); }));
      subscriptions.push_back(page->Clicked().Subscribe([this] { events.push_back("clicked"); }));
      subscriptions.push_back(page->Hidden().Subscribe([this] { events.push_back("hidden"); }));
    }
    return page;
  }

  testing_support::LoopbackServer server{{.tls = true, .trusted = true}};
  std::shared_ptr<MoreGamesSource> source;
  std::map<std::string, CrossPromoClickTarget> clickTargets;
  std::map<std::string, CrossPromoAnalytics> analytics;
  Strings events;
  std::vector<engine::Subscription> subscriptions;
};

TEST_F(MoreGamesTest, BeforeThePageDataThereIsNoPageAd) {
  StartPage();
  EXPECT_FALSE(service->IsAdAvailable(AdUnit::MoreGames));
  EXPECT_EQ(service->GetAd<MoreGames>(), nullptr);
  EXPECT_TRUE(log.Contains("[MoreGamesController]  hostHtmlLocalPath is null, MoreGames is not available"));
  EXPECT_FALSE(log.Contains(CrossPromoService::NoMoreGamesMessage));

  // Each call spoils one argument, first the click dictionary and then the address, so each
  // message can be tied to its own check.
  source->attached->SetMoreGamesData("https://cdn.example/more.html", nullptr, &analytics);
  source->attached->SetMoreGamesData("", &clickTargets, &analytics);
  EXPECT_TRUE(log.Contains("[MoreGamesController]  Null click dictionary received"));
  EXPECT_TRUE(log.Contains("[MoreGamesController]  empty content url !"));
  EXPECT_EQ(server.RequestCount("/more/page.html"), 0);
}

TEST_F(MoreGamesTest, OnePageAdIsHandedOutUntilItsPageClosesAndTheNextHasANewUid) {
  StartPage();
  FeedPage();
  EXPECT_EQ(server.RequestCount("/more/page.html"), 1);
  EXPECT_FALSE(Controller().hostHtmlLocalPath().empty());
  const auto first = TakePage();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->uid().size(), 36u);
  EXPECT_EQ(service->GetAd<MoreGames>(), first);

  // The "hidden" event ends the ad within this call: the event is raised, the ad is destroyed, and
  // the next request to the service makes a new one.
  MoreGamesController::HandleAdEvent(first->uid(), "hidden", "");
  EXPECT_EQ(events, (Strings{"hidden"}));
  EXPECT_TRUE(first->isDestroyed());
  const auto second = TakePage();
  ASSERT_TRUE(second);
  EXPECT_NE(second->uid(), first->uid());

  // A destroyed page ad is refused through the exceptions switch, and nothing opens.
  EXPECT_THROW(first->Show(), Tessarin::InvalidOperationException);
  Tessarin::Utility::Exceptions::SetThrowExceptions(false);
  first->Show();
  // The count covers both calls of Show: with the switch on the error is thrown and not logged,
  // with it off it is logged and not thrown.
  EXPECT_EQ(log.Count(engine::LogType::Error, MoreGames::DestroyedError), 1);
  EXPECT_TRUE(device->moreGamesPage().shows().empty());
}

TEST_F(MoreGamesTest, TheContentTellsThePageWhichProductsAreInstalled) {
  StartPage();
  FeedPage();
  struct Case {
    Strings installed;
    std::string whitelist;
  };
  const Case cases[] = {{{}, ""}, {{"B"}, "B"}, {{"A", "C"}, "A, C"}};
  for (const Case& c : cases) {
    // Installed products carry over from case to case, so all are removed first. Without this, B
    // from the second case would turn the third result from "A, C" into "A, B, C".
    for (const char* product : {"A", "B", "C"}) SetInstalled(product, false);
    for (const std::string& product : c.installed) SetInstalled(product, true);
    // The JSON is built anew on each call, so it follows installs made after the page data was
    // fed. The installed products stand in one string, joined by ", ", which is empty when there
    // are none.
    const nlohmann::json content = nlohmann::json::parse(Controller().ContentJson());
    EXPECT_EQ(content, (nlohmann::json{{MoreGamesController::WhitelistKey, c.whitelist}}));
  }
}

TEST_F(MoreGamesTest, TheShownEventTakesABooleanTextInAnyCase) {
  StartPage();
  FeedPage();
  const auto page = TakePage();
  struct Case {
    const char* data;
    Strings events;
  };
  // Only a text that reads as true or false raises an event, and false means the page failed to
  // show. "yes" and the empty text raise neither, so a garbled value is not taken for a failure.
  const Case cases[] = {{"True", {"shown"}}, {"FALSE", {"show failed"}}, {"yes", {}}, {"", {}}};
  for (const Case& c : cases) {
    events.clear();
    MoreGamesController::HandleAdEvent(page->uid(), "shown", c.data);
    EXPECT_EQ(events, c.events) << c.data;
  }
  EXPECT_TRUE(log.Contains("shown error parsing parameter yes"));
  MoreGamesController::HandleAdEvent(page->uid(), "resized", "{}");
  EXPECT_TRUE(log.Contains("Unrecognized More Games event resized"));
}

TEST_F(MoreGamesTest, ATapOpensTheProductsStorePageWithTheDefaultSourceAndSendsItsClickLinks) {
  StartPage();
  FeedPage();
  const auto page = TakePage();
  MoreGamesController::HandleAdEvent(page->uid(), "click", R"({"type": "click", "platformId": "A"})");
  // The event and the store link are checked without running the loop: both happen inside the
  // callback, while the tracking request follows later and has to be waited for.
  EXPECT_EQ(events, (Strings{"clicked"}));
  EXPECT_EQ(engine::Application::openedUrls(),
            (Strings{"market://details?id=com.quorvan.a&utm_source=quorvan_crosspromo"}));
  ASSERT_TRUE(RunUntil([&] { return server.RequestCount("/tap/A") == 1; }));
  EXPECT_EQ(server.Requests("/tap/A").front().method, "POST");
  EXPECT_EQ(server.RequestCount("/seen/A"), 0) << "a tap is no impression";

  // The callback must not throw on data it cannot parse; it logs the text and returns.
  MoreGamesController::HandleAdEvent(page->uid(), "click", "not json");
  EXPECT_TRUE(log.Contains("[MoreGamesController]  error deserializing callback data not json"));
}

TEST_F(MoreGamesTest, AnImpressionOfThreeProductsTracksThoseWithAnalyticsAndLogsTheOther) {
  StartPage();
  FeedPage();
  const auto page = TakePage();
  // B has no analytics and stands in the middle, so C's request proves that a product without data
  // does not end the walk. C is also the last one, which is why waiting for it is enough to check
  // A.
  MoreGamesController::HandleAdEvent(page->uid(), "impression", R"({"type": "impression", "platformIds": ["A", "B", "C"]})");
  // One product after the other, each going on on the main thread.
  ASSERT_TRUE(RunUntil([&] { return server.RequestCount("/seen/C") == 1; }));
  EXPECT_EQ(server.RequestCount("/seen/A"), 1);
  EXPECT_EQ(server.RequestCount("/tap/A"), 0) << "an impression is no click";
  EXPECT_TRUE(log.Contains("[MoreGamesController]  could not find analytics data for B"));
  EXPECT_TRUE(log.Contains("[MoreGamesController]  impression data count = 3 first item A"));
  EXPECT_TRUE(engine::Application::openedUrls().empty());
}

TEST_F(MoreGamesTest, ThePhonesPageReportsThroughItsListenerOnTheMainThread) {
  StartPage();
  FeedPage();
  SetInstalled("C", true);
  auto script = device->moreGamesPage().script();
  script.products = {"A", "B", "C"};
  script.tappedProduct = "A";
  script.closeAfter = std::chrono::milliseconds(200);
  // The script was taken as a copy, so the changes count only once it is set back, and that has to
  // happen before the page is shown.
  device->moreGamesPage().SetScript(script);

  const auto page = TakePage();
  page->Show();
  const auto shows = device->moreGamesPage().shows();
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0].adId, page->uid());
  EXPECT_EQ(shows[0].hostPagePath, Controller().hostHtmlLocalPath());
  // The key is spelled out here and not taken from the constant, so a change of the constant that
  // the page does not know about fails this test.
  EXPECT_EQ(nlohmann::json::parse(shows[0].contentJson), (nlohmann::json{{"$whitelist_0$", "C"}}));
  EXPECT_TRUE(shows[0].displays);
  EXPECT_TRUE(device->moreGamesPage().hasListener());
  const auto calls = device->calls();
  ASSERT_GE(calls.size(), 2u);
  // The order of the last two device calls is fixed: first the page is shown, then the listener is
  // set.
  EXPECT_EQ(calls[calls.size() - 2].member, MoreGamesController::ShowMethod);
  EXPECT_EQ(calls.back().member, MoreGamesController::SetListenerMethod);

  ASSERT_TRUE(RunUntil([&] { return events.size() == 3; }));
  // The impression the page also reports raises no event on the ad; it shows only as the tracking
  // request awaited below.
  EXPECT_EQ(events, (Strings{"shown", "clicked", "hidden"}));
  EXPECT_TRUE(page->isDestroyed());
  ASSERT_TRUE(RunUntil([&] { return server.RequestCount("/seen/A") == 1; }));
  EXPECT_EQ(server.RequestCount("/seen/C"), 0) << "the page leaves the installed product out";
  EXPECT_EQ(engine::Application::openedUrls(), (Strings{"market://details?id=com.quorvan.a&utm_source=quorvan_crosspromo"}));
}

TEST_F(MoreGamesTest, EventsAfterTheServiceStoppedAreIgnored) {
  StartPage();
  FeedPage();
  const auto page = TakePage();
  service->Deinitialize();
  // Page callbacks enter through a static method, so one can still arrive after the stop. The
  // cleared controller pointer is what makes it end without effect.
  EXPECT_EQ(MoreGamesController::controller(), nullptr);
  // Clearing the log limits the check below to what the two late events write.
  log.Clear();
  MoreGamesController::HandleAdEvent(page->uid(), "hidden", "");
  MoreGamesController::HandleAdEvent(page->uid(), "click", R"({"type": "click", "platformId": "A"})");
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(log.Contains("More Games callback"));
  EXPECT_TRUE(engine::Application::openedUrls().empty());
}

}  // namespace
