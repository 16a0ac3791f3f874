/*
 * Runs the SDK against a loopback HTTPS server and checks how tracked ad impressions travel: what
 * one upload holds, how the server's answer settles an impression's fate, how long a failed upload
 * waits, and what happens to a list already in the store. A test scripts the answers before
 * tracking, since the server takes them in request order and then answers 200. It then steps
 * frames until requests arrive or everything is delivered, and compares the server's record with
 * the tracker's state and the log. The tracker's server address and the key-value store are shared
 * static state, so values meant for a start are set before StartSdk.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "platform/storage/key_value_store.h"
#include "tests/sdk/revenue/revenue_fixture.h"

namespace {

using Answer = testing_support::LoopbackRevenueServer::Answer;
using Vexta::AdImpressionTracker;

class ImpressionUploadTest : public sdk_testing::RevenueTest {
 protected:
  // Whole seconds since the epoch as decimal text, the form in which the upload carries its
  // timestamps, so the two can be compared as strings.
  std::string UnixNow() const {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(clock->UtcNow().time_since_epoch()).count());
  }
};

TEST_F(ImpressionUploadTest, EachImpressionIsOnePostOfItsDataWithTheFieldsOfTheUpload) {
  StartSdk();
  // Read just before tracking because event_timestamp is compared for equality below, while
  // request_timestamp may be later.
  const std::string trackedAt = UnixNow();
  // The data brings an app_id of its own to show that the upload's value replaces it, and a nested
  // object to show that the rest passes through unchanged.
  const nlohmann::json data = {{"auctionId", "a-1"}, {"adUnit", "rewarded_video"}, {"revenue", 0.02},
                               {"app_id", "from the network"}, {"nested", {{"kept", true}}}};
  Tracker()->TrackImpression(data, "IronSource", 0.02);
  ASSERT_TRUE(UntilAllDelivered());

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& request = requests[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/send-data/ironsource/v1");
  EXPECT_EQ(request.contentType, "application/json");
  nlohmann::json expected = data;
  expected["ad_mediation"] = "IronSource";
  expected["app_id"] = "shop-of-the-test";
  expected["appsflyer_id"] = attribution->getAppsFlyerId();
  expected["server_version"] = "v1";
  expected["event_timestamp"] = trackedAt;
  // Copied from the request because the sending time isn't known in advance. If the field were
  // absent, the copy would add an empty string here and the comparison would still fail; its value
  // is checked separately against trackedAt.
  expected["request_timestamp"] = request.json.value("request_timestamp", "");
  EXPECT_EQ(request.json, expected);
  EXPECT_GE(std::stoll(request.json.value("request_timestamp", "0")), std::stoll(trackedAt));
  EXPECT_TRUE(log.Contains(AdImpressionTracker::UploadOkLog));
  EXPECT_FALSE(platform::KeyValueStore::Default().HasKey("MP_IMP_LIST.first"));
}

// One scripted exchange. More requests than impressions means a retry is expected; equal numbers
// mean that each impression is sent once, whether it ends delivered or dropped.
struct AnswerCase {
  const char* name;
  std::vector<Answer> answers;  // to the first requests; then 200 "ok"
  int impressions;
  int requests;                 // until every impression is delivered or dropped
  const char* logged;           // on the engine console
  engine::LogType type;
};

// Any 2xx settles the impression, even when the body reports an error or can't be parsed. A 400
// drops it, whereas 408, 429, 500, a stall and a broken connection keep it for another attempt.
// The refusal case tracks two impressions to prove that a drop doesn't block the one behind it.
const AnswerCase kAnswerCases[] = {
    {"Ok", {Answer::Status(200)}, 1, 1, AdImpressionTracker::UploadOkLog, engine::LogType::Log},
    {"Created", {Answer::Status(201)}, 1, 1, AdImpressionTracker::UploadOkLog, engine::LogType::Log},
    {"NoContent", {Answer::Status(204, "")}, 1, 1, AdImpressionTracker::UploadOkLog, engine::LogType::Log},
    {"AServerErrorInTheBodyIsStillDelivered", {Answer::Status(200, R"({"status":"error","message":"quota"})")}, 1, 1,
     "AdImpressionTracker :: SendingImpressionData :: Server Error :: quota", engine::LogType::Error},
    {"AnUnreadableBodyIsStillDelivered", {Answer::Status(200, "<html>")}, 1, 1,
     AdImpressionTracker::UnreadableAnswerLog, engine::LogType::Error},
    {"BadRequestDropsItAndTheNextGoesOn", {Answer::Status(400, R"({"status":"error","message":"bad field"})")}, 2, 2,
     "the server refused the impression; it is dropped :: 400 bad field", engine::LogType::Error},
    {"RequestTimeoutIsTriedAgain", {Answer::Status(408, "")}, 1, 2, "no delivery (status 408)", engine::LogType::Warning},
    {"TooManyRequestsIsTriedAgain", {Answer::Status(429, "")}, 1, 2, "no delivery (status 429)", engine::LogType::Warning},
    {"AServerFailureIsTriedAgain", {Answer::Status(500, "")}, 1, 2, "no delivery (status 500)", engine::LogType::Warning},
    {"AStallPastTheTimeOutIsTriedAgain", {Answer::Stall()}, 1, 2, "no delivery (", engine::LogType::Warning},
    {"AResetMidAnswerIsTriedAgain", {Answer::ResetMidAnswer()}, 1, 2, "no delivery (", engine::LogType::Warning},
};

class ImpressionAnswerTest : public ImpressionUploadTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(ImpressionAnswerTest, TheServersAnswerDecidesWhetherTheImpressionIsDeliveredDroppedOrSentAgain) {
  const AnswerCase& c = GetParam();
  server.Script(c.answers);
  StartSdk();
  for (int i = 0; i < c.impressions; ++i) Track(0.01, "a-" + std::to_string(i));
  ASSERT_TRUE(UntilAllDelivered());

  const auto requests = server.requests();
  ASSERT_EQ(static_cast<int>(requests.size()), c.requests);
  // A retry sends the same impression; after a drop the next one goes.
  for (int i = 0; i < c.requests; ++i) {
    // With 1 impression and 2 requests, both must carry a-0; with 2 and 2, they must carry a-0 and
    // then a-1.
    const std::string id = c.requests > c.impressions ? "a-0" : "a-" + std::to_string(i);
    EXPECT_EQ(requests[i].json.value("auctionId", ""), id);
  }
  EXPECT_EQ(log.Count(c.type, c.logged), 1) << c.logged;
  // The count is back at zero even in the retry cases, because the second attempt succeeded.
  EXPECT_EQ(Tracker()->failCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, ImpressionAnswerTest, testing::ValuesIn(kAnswerCases),
                         [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(ImpressionUploadTest, FailuresWaitTheCubeOfTheirCountInGameTimeAndASuccessStartsAgainFromOne) {
  server.Script({Answer::Status(500, ""), Answer::Status(503, ""), Answer::Status(502, "")});
  StartSdk();
  std::vector<float> failedAt, sentAt;
  Track(0.01);
  // Three failures are scripted, so the fourth request succeeds and the loop leaves before waiting
  // for a failure that won't come. That gives four sending times and three failure times.
  for (int n = 1; n <= 4; ++n) {
    ASSERT_TRUE(UntilRequests(n));
    sentAt.push_back(engine::Time::time());
    if (n == 4) break;
    // The server sees a request before the tracker has counted its failure, so the failure time is
    // taken only once failCount has risen.
    ASSERT_TRUE(StepUntilAnswered([&] { return Tracker()->failCount() >= n; }));
    failedAt.push_back(engine::Time::time());
  }
  ASSERT_TRUE(UntilAllDelivered());
  // A wait starts when a failure is counted. Frames go on while the next request travels to
  // the server, so a loaded machine adds game time to a gap; 3 s of slack still tells each
  // wait from the next one (1, 8, 27, then 64).
  const float waits[] = {1, 8, 27};
  for (int n = 0; n < 3; ++n) {
    // For the third gap this accepts 26.95 up to, but not including, 30 seconds. The small
    // allowance below absorbs rounding and frame steps.
    EXPECT_GE(sentAt[n + 1] - failedAt[n], waits[n] - 0.05f) << n;
    EXPECT_LT(sentAt[n + 1] - failedAt[n], waits[n] + 3) << n;
  }

  // The count started afresh; and the wait is in game time, which stands while the game pauses.
  server.Script({Answer::Status(500, "")});
  Track(0.01);
  ASSERT_TRUE(UntilRequests(5));
  // Game time stops as soon as the fifth request is in, so the one-second wait can't run out
  // during the three seconds of frames that follow.
  engine::Time::SetTimeScale(0);
  driver.RunFor(3.0f);
  EXPECT_EQ(server.requestCount(), 5);
  engine::Time::SetTimeScale(1);
  const float resumed = engine::Time::time();
  ASSERT_TRUE(UntilRequests(6));
  EXPECT_GE(engine::Time::time() - resumed, 1);
  // Below 2 rules out a count carried over from the earlier failures: a fourth failure in a row
  // would wait 64 seconds.
  EXPECT_LT(engine::Time::time() - resumed, 2);
}

// 15 failures give 3375 seconds, still under the limit; 16 would give 4096 and are held at 3600. A
// million failures, whose cube doesn't fit in 32 bits, must also end at the limit.
TEST(UploadWaitTest, TheWaitIsTheCubeOfTheFailuresAtMostAnHour) {
  const struct {
    int failures;
    double seconds;
  } cases[] = {{0, 0}, {1, 1}, {2, 8}, {3, 27}, {15, 3375}, {16, 3600}, {1000000, 3600}};
  for (const auto& c : cases) EXPECT_EQ(AdImpressionTracker::UploadWaitSeconds(c.failures), c.seconds) << c.failures;
}

TEST_F(ImpressionUploadTest, UploadsGoOnlyToAnHttpsServerWhoseCertificateIsTrusted) {
  StartSdk();
  // Plain http: nothing is sent, the impression waits.
  AdImpressionTracker::server.baseAddress = "http://127.0.0.1:" + server.baseAddress().substr(server.baseAddress().rfind(':') + 1);
  Track(0.01);
  driver.RunFor(3.0f);
  // Exactly one error for the whole three seconds: the waiting impression must not log it again on
  // each frame.
  EXPECT_EQ(log.Count(engine::LogType::Error, AdImpressionTracker::InsecureServerError), 1);
  EXPECT_EQ(Tracker()->impressionList().size(), 1u);
  EXPECT_EQ(server.requestCount(), 0);

  // https with a certificate nothing vouches for: the handshake fails, and it is tried again.
  testing_support::LoopbackRevenueServer untrusted(false);
  NewRun();
  AdImpressionTracker::server = {.baseAddress = untrusted.baseAddress(), .requestTimeout = std::chrono::milliseconds(1000)};
  StartSdk();
  // Nothing is tracked in this run. The impression being tried is the one left waiting by the
  // plain http run, which outlived NewRun.
  ASSERT_TRUE(StepUntilAnswered([&] { return Tracker()->failCount() >= 1; }));
  // The connection ends in the handshake, before any HTTP request is sent, so the server counts
  // none.
  EXPECT_EQ(untrusted.requestCount(), 0);
  EXPECT_EQ(Tracker()->impressionList().size(), 1u);
}

TEST_F(ImpressionUploadTest, AnEarlierVersionsListIsSentOldestFirstEachToItsPath) {
  // Stored before StartSdk, which takes the list over. The 7 isn't an object, so it is skipped
  // with one warning while its neighbours keep their order. The ad_mediation of each entry picks
  // its path.
  platform::KeyValueStore::Default().SetString(
      "MP_IMP_LIST", R"([{"ad_mediation":"MoPub","auctionId":"m"}, 7, {"ad_mediation":"IronSource","auctionId":"i"}])");
  StartSdk();
  ASSERT_TRUE(UntilAllDelivered());
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/send-data/v1");
  EXPECT_EQ(requests[0].json.value("auctionId", ""), "m");
  EXPECT_EQ(requests[1].path, "/send-data/ironsource/v1");
  EXPECT_EQ(requests[1].json.value("auctionId", ""), "i");
  EXPECT_EQ(log.Count(engine::LogType::Warning, Vexta::PendingImpressions::NotAnObjectWarning), 1);
  EXPECT_FALSE(platform::KeyValueStore::Default().HasKey("MP_IMP_LIST"));
}

TEST_F(ImpressionUploadTest, AnUnreadableEarlierListIsDroppedWithAnError) {
  // The text breaks off in the middle of an object, so no entry can be recovered. The key must go
  // as well, or the next start would meet the same error.
  platform::KeyValueStore::Default().SetString("MP_IMP_LIST", R"([{"ad_mediation":)");
  StartSdk();
  EXPECT_EQ(log.Count(engine::LogType::Error, Vexta::PendingImpressions::LegacyListError), 1);
  EXPECT_TRUE(Tracker()->impressionList().empty());
  EXPECT_FALSE(platform::KeyValueStore::Default().HasKey("MP_IMP_LIST"));
}

}  // namespace
