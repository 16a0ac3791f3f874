/*
 * Runs impression requests against a loopback HTTP server and checks results, retries, events and
 * log lines together. Each test scripts the server's answers, starts one task through the
 * fixture's helper, then runs frames until the task completes and reads its result. A single
 * address that answers with success makes the result true.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crosspromo/targets/default_impression_target.h"
#include "tests/crosspromo/crosspromo_fixture.h"
#include "tests/support/closed_loopback_port.h"
#include "tests/support/loopback_server.h"

namespace {

using namespace crosspromo_testing;

class DefaultImpressionTargetTest : public CrossPromoTest {
 protected:
  Tessarin::Utility::Task<bool> Impress(const std::vector<std::string>& urls) {
    DisplayedAdInfo info;
    info.impressionTrackingUrls = urls;
    return target.ExecuteImpression(AdUnit::Interstitial, info);
  }

  testing_support::LoopbackServer server;
  DefaultImpressionTarget target;
};

TEST_F(DefaultImpressionTargetTest, EveryAddressIsAnnouncedAndOnlyTheSetOnesAreRequested) {
  server.Respond("/a", 204, "");
  server.Respond("/b", 200, "seen");
  int announced = 0;
  const auto subscription = DefaultImpressionTarget::Impression().Subscribe([&](const DisplayedAdInfo&) { ++announced; });

  // The empty address still counts as an announcement and a log line but sends nothing, so three
  // entries give three events and two requests.
  const auto impression = Impress({"", server.url("/a"), server.url("/b")});
  ASSERT_TRUE(RunUntil([&] { return impression.IsCompleted(); }));
  EXPECT_TRUE(impression.Result());
  EXPECT_EQ(announced, 3);
  EXPECT_EQ(log.Count(engine::LogType::Log, "impression "), 3);
  EXPECT_EQ(server.RequestCount("/a"), 1);
  EXPECT_EQ(server.RequestCount("/b"), 1);

  // With no addresses the task is already complete on return, before any frame has run, and its
  // result is false.
  const auto nothing = Impress({});
  ASSERT_TRUE(nothing.IsCompleted());
  EXPECT_FALSE(nothing.Result());
}

TEST_F(DefaultImpressionTargetTest, AFailingAddressIsTriedThreeTimesWithGrowingPauses) {
  server.Respond("/busy", 503, "busy");
  const auto impression = Impress({server.url("/busy")});

  // Waits for the request to reach the server before counting frames, so that the steps below
  // measure the pause and not the time before the first attempt.
  ASSERT_TRUE(RunUntil([&] { return server.RequestCount("/busy") == 1; }));
  Step(20);  // a third of a second: the first pause is half a second
  EXPECT_EQ(server.RequestCount("/busy"), 1);
  ASSERT_TRUE(RunUntil([&] { return server.RequestCount("/busy") == 2; }));
  Step(45);  // three quarters of a second: the second pause is a whole one
  EXPECT_EQ(server.RequestCount("/busy"), 2);
  ASSERT_TRUE(RunUntil([&] { return impression.IsCompleted(); }));

  EXPECT_FALSE(impression.Result());
  EXPECT_EQ(server.RequestCount("/busy"), 3);
  // Attempts are numbered from 1, and the last one warns as well although no retry follows it.
  for (const char* attempt : {"1", "2", "3"}) {
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        std::string("[cp] Can't execute impression request on attempt ") + attempt + " of 3."),
              1);
  }
}

TEST_F(DefaultImpressionTargetTest, AnUnreachableServerIsAWarningPerAttemptAndAnotherAddressCanStillSucceed) {
  server.Respond("/seen", 200, "seen");
  testing_support::ClosedLoopbackPort closed;
  // The closed port comes first in the list, so its three failed attempts must not keep the second
  // address from being requested.
  const auto impression = Impress({closed.url("/impression"), server.url("/seen")});
  ASSERT_TRUE(RunUntil([&] { return impression.IsCompleted(); }));
  EXPECT_TRUE(impression.Result());
  EXPECT_EQ(log.Count(engine::LogType::Warning, "[cp] Unexpected exception when sending impression."), 3);
  EXPECT_EQ(server.RequestCount("/seen"), 1);
}

}  // namespace
