/*
 * Checks the connector's waterfall source from its queue request to the offers in each unit's
 * controller. A test ships the configuration node, settles or withholds the identifier consent,
 * scripts the loopback server's answers and starts the service; it then runs frames until a queue
 * or a log line shows that the exchange has ended. The cases cover which identifier is sent and
 * when, which answers are retried, how the answer's fields become offers, and how the service
 * address is upgraded and joined to a path. The order matters: scripts and baseline counts must be
 * in place before the service starts, since it may query at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "crosspromo/ad_server/ad_server_exchange.h"
#include "crosspromo/ad_server/yarv_config_node.h"
#include "tests/crosspromo/ad_server/yarv_fixture.h"

namespace {

using namespace yarv_testing;
using Strings = std::vector<std::string>;
using Reply = LoopbackAdServer::Reply;

TEST_F(YarvTest, ADeniedConsentQueriesAtOnceWithTheZeroIdentifierAndFetchesNothing) {
  StartCoreWith();
  DecideIdentifierConsent(false);
  // The baseline is taken after the consent is decided, because deciding it asks the identifier
  // service and may itself fetch.
  const std::size_t fetches = IdentifierFetches();
  ads.ScriptQueue({{200, ads.Answer(appId(), {.interstitial = std::vector<AdServerOffer>{{"com.example.one"}}})}});
  StartService();
  ASSERT_TRUE(RunUntil([&] { return !Queued(AdUnit::Interstitial).empty(); }));

  const auto requests = ads.http.Requests(LoopbackAdServer::QueuePath);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].query, "");
  const auto type = std::find_if(requests[0].headers.begin(), requests[0].headers.end(),
                                 [](const auto& field) { return field.first == "Content-Type"; });
  ASSERT_NE(type, requests[0].headers.end());
  EXPECT_EQ(type->second, "application/json");
  // The embedded square goes by the name "video" in the request. The zero identifier takes the
  // place of the device's own, while the vendor field idfv is sent as null.
  EXPECT_EQ(nlohmann::json::parse(requests[0].body), (nlohmann::json{{"idfa", kZeroId},
                                                                     {"idfv", nullptr},
                                                                     {"app_id", appId()},
                                                                     {"device_region", "US"},
                                                                     {"device_language", "en"},
                                                                     {"ad_units", {"banner", "video", "interstitial", "rewarded"}}}));
  EXPECT_EQ(IdentifierFetches(), fetches);
  EXPECT_TRUE(log.Contains("Querying " + ads.url("/api/queue") + " on attempt 1 of 3"));
}

TEST_F(YarvTest, AnUndecidedConsentWaitsForTheIdentifierConsentThenFetchesOnceAndQueriesOnce) {
  StartCoreWith();
  // The server echoes what it was sent in a refusal, so the log shows both bodies.
  ads.http.Handle(LoopbackAdServer::QueuePath, [](const httplib::Request& request, httplib::Response& response) {
    response.status = 400;
    response.set_content("refused: " + request.body, "text/plain");
  });
  StartService();
  auto consent = Service<Tessarin::Consent::IConsentService>();
  const auto legal = consent->AskForConsentAsync(ConsentType::Legal);
  ASSERT_TRUE(services_testing::Await(driver, legal));
  // Thirty frames are half a second at the 60 a second the longer waits here use, time enough for
  // a premature query to show.
  Step(30);
  EXPECT_EQ(Queries(), 0) << "the legal consent alone decides nothing";

  // The platform takes a moment to answer, so requests made meanwhile share its answer.
  auto script = device->advertisingId().script();
  script.answer = platform::android::AnswerScript::After(std::chrono::milliseconds(50));
  device->advertisingId().SetScript(script);
  // Counted just before the identifier consent is asked for, so the two fetches expected below are
  // those that this consent brings about.
  const std::size_t fetches = IdentifierFetches();
  const auto identifier = consent->AskForConsentAsync(ConsentType::AdvertisingIdentifier);
  ASSERT_TRUE(services_testing::Await(driver, identifier));
  // The logged refusal marks the end of the exchange; the request count alone would rise before
  // the answer has been handled.
  ASSERT_TRUE(RunUntil([&] { return log.Contains("[yarv] Bad Request."); }));
  Step(300);  // 5 s: a refusal is not retried
  EXPECT_EQ(Queries(), 1);
  EXPECT_EQ(IdentifierFetches(), fetches + 2) << "the consent view's, then one the connector's parts share";
  EXPECT_EQ(Bodies(LoopbackAdServer::QueuePath)[0]["idfa"], kDeviceId);

  // The refusal shows both bodies, with the identifier masked in each.
  EXPECT_FALSE(log.Contains(kDeviceId));
  EXPECT_EQ(log.Count(engine::LogType::Error, "[yarv] Bad Request. No retry attempts will be made.\nRequest sent:{\"idfa\":\"(hidden)\""), 1);
  EXPECT_TRUE(log.Contains("\nResponse received:refused: {\"idfa\":\"(hidden)\""));
}

// A unit's controller as the connector sees it, noting the thread each delivery comes on.
class DeliveryRecorder final : public IAdUnitController {
 public:
  // Shares ownership of the wrapped controller, so the recorder stays usable for as long as the
  // source holds it.
  explicit DeliveryRecorder(std::shared_ptr<IAdUnitController> controller) : controller_(std::move(controller)) {}
  bool IsAvailable() const override { return controller_->IsAvailable(); }
  // Starting and stopping are not passed on: the service already runs the wrapped controller, and
  // forwarding these calls would start or stop it a second time.
  void Initialize() override {}
  void Deinitialize() override {}
  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override {
    return controller_->GetAdForPlacement(placement);
  }
  void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) override {
    // The thread is noted before the entries are forwarded, so once the offers show up in the
    // queue the delivery has been recorded. The list has no lock, which suits deliveries that come
    // on the main thread, as the test expects.
    threads.push_back(std::this_thread::get_id());
    controller_->SetWaterfallsData(entries);
  }
  bool IsAdAvailableForPlacement(const std::string& placement) override {
    return controller_->IsAdAvailableForPlacement(placement);
  }
  void AdvanceQueue(const std::string& placement) override { controller_->AdvanceQueue(placement); }

  std::vector<std::thread::id> threads;

 private:
  std::shared_ptr<IAdUnitController> controller_;
};

TEST_F(YarvTest, WithoutAConsentServiceTheZeroIdentifierIsSentAndNothingIsFetched) {
  // With three units switched off the interstitial is the one left to ask for. The fixture's
  // source is named so that the service does not start a connector source of its own, and the
  // single request below belongs to the source made by hand.
  StartCoreWith(R"(, "queryForBanners": false, "queryForEmbeddedSquare": false, "queryForRewarded": false)",
                FixtureWaterfallSource::FullName);
  // The identifier consent is granted on purpose: the zero identifier sent later must then come
  // from the absent consent service and not from a denial.
  DecideIdentifierConsent(true);
  StartService();
  Step(3);
  const std::size_t fetches = IdentifierFetches();
  ads.ScriptQueue({{200, ads.Answer(appId(), {.interstitial = std::vector<AdServerOffer>{{"com.example.one"}}})}});
  // The same source, in an app whose core has every service but consent.
  auto source = std::make_shared<YarvWaterfallSource>([] {
    ConnectorServices services = ConnectorServices::FromCore();
    services.consent.reset();
    return services;
  });
  auto recorder = std::make_shared<DeliveryRecorder>(service->GetAdUnitController(AdUnit::Interstitial));
  // Units other than the interstitial get a null controller here, so the source must not need one
  // for a unit that it does not ask for.
  source->Initialize([recorder](AdUnit unit) { return unit == AdUnit::Interstitial ? recorder : nullptr; });
  ASSERT_TRUE(RunUntil([&] { return Queued(AdUnit::Interstitial) == std::vector<std::string>{"com.example.one"}; }));
  EXPECT_TRUE(log.Contains("[yarv] Consent Service implementation is not available in project."));
  const auto bodies = Bodies(LoopbackAdServer::QueuePath);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0]["idfa"], kZeroId);
  EXPECT_EQ(bodies[0]["ad_units"], (nlohmann::json{"interstitial"}));
  // Compared with the count from before the source was started: without a consent service, not
  // even one fetch may be made.
  EXPECT_EQ(IdentifierFetches(), fetches);
  // The answer reaches the controller on the main thread, once.
  EXPECT_EQ(recorder->threads, std::vector<std::thread::id>{std::this_thread::get_id()});
  // The service does not know this source, so the test has to stop it before the fixture is torn
  // down.
  source->Deinitialize();
}

// How each answer sequence of the queue request ends, with consent denied.
TEST_F(YarvTest, TheQueueRequestIsRetriedByItsAnswers) {
  StartCoreWith(R"(, "queryForBanners": false, "queryForEmbeddedSquare": false, "queryForRewarded": false)");
  DecideIdentifierConsent(false);
  const std::string answer = ads.Answer(appId(), {.interstitial = std::vector<AdServerOffer>{{"com.example.fresh"}}});
  // Serves the clip that the earlier offer's address names, so a request for it gets a 200 answer;
  // the rows below count every error in the log.
  ads.http.Respond("/clips/earlier.mp4", 200, "an earlier clip", "video/mp4");
  struct Row {
    const char* what;
    std::vector<Reply> replies;
    // Counts the first attempt too, so 3 means one request and two retries.
    int requests;
    std::vector<int> warnedCodes;  // the failed attempts' codes, in order
    const char* error;             // the final error, if any
    Strings queued;                // the interstitial queue afterwards
  };
  // The last scripted reply repeats, so a single 503 answers all three attempts. A silent server
  // gives no status, and its timed-out attempts are logged with code 0. Codes 500 and 503 and
  // silence are retried; a 400, a 204 and an unreadable 200 body end the exchange after one
  // request.
  const Row rows[] = {
      {"two failures, then the answer", {{500, "down"}, {500, "down"}, {200, answer}}, 3, {500, 500}, nullptr,
       {"com.example.fresh"}},
      {"three unavailable answers", {{503, ""}}, 3, {503, 503, 503},
       "[yarv] Could not fetch queue data after 3 failed attempts.", {"com.example.earlier"}},
      {"a refusal", {{400, "bad"}}, 1, {}, "[yarv] Bad Request. No retry attempts will be made.", {"com.example.earlier"}},
      {"no content", {{204, ""}}, 1, {}, nullptr, {"com.example.earlier"}},
      {"a server that stays silent", {{.stall = true}}, 3, {0, 0, 0},
       "[yarv] Could not fetch queue data after 3 failed attempts.", {"com.example.earlier"}},
      {"a body that is not JSON", {{200, "<html>busy</html>"}}, 1, {},
       "[yarv] Exception during communication with server.\n", {"com.example.earlier"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Messages left by the previous row would satisfy the end condition at once and spoil the
    // counts.
    log.Clear();
    ads.ScriptQueue(row.replies);
    // The server's request count keeps growing over the rows, so each row works with the
    // difference from here. If two earlier rows made 3 requests each, this is 6 and the row's
    // first request makes it 7.
    const int before = Queries();
    StartService();
    // What the unit had before this run's answer arrives stays unless an answer replaces it.
    Controller(AdUnit::Interstitial).SetWaterfallsData({Offer("com.example.earlier", ads.url("/clips/earlier.mp4"))});

    std::vector<double> arrivals;  // frame time at which each request was seen
    // Does two jobs on each poll: it stamps newly seen requests with the frame time, then tells
    // whether the exchange has ended. Stamping comes first, so that a request seen in the final
    // poll is recorded as well.
    const auto done = [&] {
      while (static_cast<int>(arrivals.size()) < Queries() - before) arrivals.push_back(engine::Time::realtimeSinceStartup());
      return log.Contains("[yarv] Could not fetch queue data") || log.Contains("[yarv] Bad Request") ||
             log.Contains(YarvWaterfallSource::NoContentMessage) || log.Contains("[yarv] Exception during") ||
             Queued(AdUnit::Interstitial) == Strings{"com.example.fresh"};
    };
    ASSERT_TRUE(RunUntil(done));
    Step(240);  // 4 s more: nothing follows
    // Called for its stamping alone, to catch requests that arrived during the extra frames; the
    // result is not needed.
    done();
    EXPECT_EQ(Queries() - before, row.requests);
    // Three requests give two gaps, and a single request gives none to check. Arrivals are seen at
    // frame granularity, so a gap may measure slightly under the 3 second wait; 0.05 s, about
    // three frames, is allowed for that.
    for (std::size_t i = 1; i < arrivals.size(); ++i) EXPECT_GE(arrivals[i] - arrivals[i - 1], 3.0 - 0.05);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[yarv] Could not fetch data from server on attempt"),
              static_cast<int>(row.warnedCodes.size()));
    // Attempts are numbered from 1 in the log, so the code at index 0 belongs to "attempt 1 of 3".
    for (std::size_t i = 0; i < row.warnedCodes.size(); ++i) {
      EXPECT_EQ(log.Count(engine::LogType::Warning,
                          "[yarv] Could not fetch data from server on attempt " + std::to_string(i + 1) +
                              " of 3. Http return code: " + std::to_string(row.warnedCodes[i]) +
                              ". Waiting 3 seconds to retry."),
                1);
    }
    // Errors of every kind are counted first, so an unexpected extra one fails the row even when
    // the expected text is present.
    EXPECT_EQ(log.Count(engine::LogType::Error), row.error ? 1 : 0);
    if (row.error) {
      EXPECT_EQ(log.Count(engine::LogType::Error, row.error), 1);
    }
    EXPECT_EQ(Queued(AdUnit::Interstitial), row.queued);
    // Stops this row's service so that the next row starts from a new one and its late work cannot
    // reach the next row's counts.
    service->Deinitialize();
  }
}

TEST_F(YarvTest, EachAskedUnitsListBecomesItsControllersOffers) {
  StartCoreWith(R"(, "queryForEmbeddedSquare": false)");
  DecideIdentifierConsent(false);
  // The answer names another app, covers a unit that was not asked for and has an empty rewarded
  // list, so one exchange exercises all three. A foreign app id brings a warning, yet the offers
  // are still taken.
  ads.ScriptQueue({{200, ads.Answer("com.other.app",
                                    {.banner = std::vector<AdServerOffer>{{"com.example.banner"}},
                                     .video = std::vector<AdServerOffer>{{"com.example.square"}},
                                     .interstitial = std::vector<AdServerOffer>{{"com.example.first"},
                                                                                {"com.example.pageless", false, false}},
                                     .rewarded = std::vector<AdServerOffer>{}})}});
  StartService();
  ASSERT_TRUE(RunUntil([&] { return Queued(AdUnit::Interstitial).size() == 2; }));
  Step(5);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "[yarv] Queue response has a different app id than queried!. Queried: `" +
                                                    appId() + "` Got: `com.other.app`"),
            1);
  // An empty list for a unit that was asked for is a warning, not an error, and leaves this unit's
  // queue empty.
  EXPECT_EQ(log.Count(engine::LogType::Warning, "[yarv] Response for rewarded was successful, but the queue is empty!"), 1);
  EXPECT_TRUE(Queued(AdUnit::EmbeddedSquare).empty()) << "the square was not asked for";
  EXPECT_TRUE(Queued(AdUnit::Rewarded).empty());

  const auto banner = Controller(AdUnit::Banner).GetQueue("default")->At(0);
  EXPECT_EQ(banner->remoteHostAssetUrl, ads.url("/pages/banner.html"));
  EXPECT_EQ(banner->remoteContentAssetUrl, ads.url("/images/com.example.banner.png")) << "320 wide: the standard image";

  const auto queue = Controller(AdUnit::Interstitial).GetQueue("default");
  // The offer's one app id fills the internal identifier, the bundle id and the store id, and the
  // clip's address doubles as the creation id.
  const auto& first = *queue->At(0);
  EXPECT_EQ(first.internalIdentifier, "com.example.first");
  EXPECT_EQ(first.bundleId, "com.example.first");
  EXPECT_EQ(first.appStoreId, "com.example.first");
  EXPECT_EQ(first.name, "Game com.example.first");
  EXPECT_EQ(first.remoteHostAssetUrl, ads.url("/pages/interstitial.html"));
  EXPECT_EQ(first.remoteContentAssetUrl, ads.url("/clips/com.example.first.mp4"));
  EXPECT_EQ(first.creationId, first.remoteContentAssetUrl);
  EXPECT_EQ(first.mediaType, "game");
  EXPECT_EQ(first.appStoreProductPageId, "page-com.example.first");
  EXPECT_EQ(first.alternativeClickUrl, "");
  EXPECT_FALSE(first.useDefaultPage);
  EXPECT_EQ(first.clickUrls, Strings{ads.url("/click/com.example.first")});
  EXPECT_EQ(first.impressionUrls, Strings{ads.url("/impression/com.example.first")});
  const auto& pageless = *queue->At(1);
  // Without a page the host address is empty, but the offer still takes its place in the queue.
  EXPECT_EQ(pageless.remoteHostAssetUrl, "");
  EXPECT_EQ(pageless.impressionUrls, Strings{""}) << "an absent address is one empty entry";
  // Switching the square off removes "video" from the request and keeps the other units in order.
  EXPECT_EQ(Bodies(LoopbackAdServer::QueuePath)[0]["ad_units"], (nlohmann::json{"banner", "interstitial", "rewarded"}));
}

TEST_F(YarvTest, TheNodeAsksForNothingWithoutAUnitAndMovesThePlainDevelopmentAddressToTls) {
  StartCoreWith(R"(, "queryForBanners": false, "queryForEmbeddedSquare": false, "queryForInterstitials": false,
                   "queryForRewarded": false)");
  DecideIdentifierConsent(false);
  StartService();
  Step(30);
  EXPECT_EQ(Queries(), 0);
  EXPECT_EQ(log.Count(engine::LogType::Warning, YarvWaterfallSource::NoUnitWarning), 1);

  YarvConfigNode node;
  EXPECT_EQ(node.serviceUrl, YarvConfigNode::DefaultServiceUrl);
  // The return value tells whether the node was changed. A rewrite happens for the exact plain
  // default address; another server's plain http address is left as configured.
  EXPECT_FALSE(node.UpgradeVersion());
  node.serviceUrl = YarvConfigNode::PlainDefaultServiceUrl;
  EXPECT_TRUE(node.UpgradeVersion());
  EXPECT_EQ(node.serviceUrl, YarvConfigNode::DefaultServiceUrl);
  node.serviceUrl = "http://ads.elsewhere.example/";
  EXPECT_FALSE(node.UpgradeVersion());

  // The joined address keeps scheme, host, port and query, replaces the base's whole path and
  // drops the fragment. So "/v2/base/" gives way to "/api/queue" while ":8443" stays, and "?key=k"
  // survives where "#part" does not.
  const std::pair<const char*, const char*> addresses[] = {
      {"https://ads.example/", "https://ads.example/api/queue"},
      {"https://ads.example", "https://ads.example/api/queue"},
      {"https://ads.example:8443/v2/base/", "https://ads.example:8443/api/queue"},
      {"https://ads.example/v2?key=k#part", "https://ads.example/api/queue?key=k"},
  };
  for (const auto& [base, expected] : addresses) EXPECT_EQ(AdServerAddress(base, QueuePath), expected) << base;
  // A base without a scheme is refused with an exception instead of being completed by a guess.
  EXPECT_THROW(AdServerAddress("ads.example/", QueuePath), Tessarin::ArgumentException);
}

}  // namespace
