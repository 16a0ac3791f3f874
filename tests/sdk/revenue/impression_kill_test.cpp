#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/trusted_certificates.h"
#include "platform/storage/key_value_store.h"
#include "tests/sdk/revenue/revenue_fixture.h"
#include "tests/support/child_test_process.h"
#include "tests/support/closed_loopback_port.h"

namespace {

using Answer = testing_support::LoopbackRevenueServer::Answer;

// The child's orders, given through its environment.
constexpr const char* kKillAt = "SHOP_KILL_AT";
constexpr const char* kDataFolder = "SHOP_KILL_DATA";
constexpr const char* kServer = "SHOP_KILL_SERVER";
constexpr const char* kCertificate = "SHOP_KILL_CERTIFICATE";
// Where the child dies: just after the impression was stored, while the server holds its
// answer (killed from outside), or once the server has acknowledged it.
constexpr const char* kStored = "stored";
constexpr const char* kSending = "sending";
constexpr const char* kAcknowledged = "acknowledged";

// An impression tracked in a process of its own that dies by SIGKILL at one step. The next
// start on the same data folder sends what was not acknowledged, once, and nothing else.
class ImpressionKillTest : public sdk_testing::RevenueTest {
 protected:
  // Runs this test program again as the child, on this test's data folder; its wait status.
  int RunChild(const std::string& point, const std::string& serverAddress) {
    const int requestsBefore = server.requestCount();
    const pid_t child = testing_support::StartChildTest(
        "ImpressionKillTest.DISABLED_ChildTracksAnImpressionUntilKilled",
        {std::string(kKillAt) + "=" + point, std::string(kDataFolder) + "=" + dataDir.path().string(),
         std::string(kServer) + "=" + serverAddress,
         std::string(kCertificate) + "=" + server.certificatePath().string()});
    if (child > 0 && point == kSending) {
      if (!server.WaitForRequests(requestsBefore + 1, std::chrono::seconds(60))) ADD_FAILURE() << "the child sent nothing";
      ::kill(child, SIGKILL);
    }
    return testing_support::WaitForChild(child);
  }

  // A start on the data folder the child left; the requests the server had by its end.
  int RequestsAfterANewStart() {
    NewRun();
    StartSdk();
    EXPECT_TRUE(UntilAllDelivered());
    // Time for anything that should not be sent to arrive all the same.
    driver.RunFor(1.0f);
    return server.requestCount();
  }
};

TEST_F(ImpressionKillTest, AnImpressionStoredBeforeAKillIsSentAtTheNextStartAndNeverAgainOnceAcknowledged) {
  const struct {
    const char* point;
    int requestsByTheChild;
    int requestsAfterTheNextStart;
  } cases[] = {{kStored, 0, 1}, {kSending, 1, 2}, {kAcknowledged, 1, 1}};
  testing_support::ClosedLoopbackPort closed;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.point);
    platform::KeyValueStore::Default().DeleteAll();
    platform::KeyValueStore::CloseDefault();
    const int before = server.requestCount();
    if (c.point == std::string(kSending)) server.Script({Answer::Stall()});
    // Killed before anything is sent: the child's uploads find no server.
    const std::string address = c.point == std::string(kStored)
                                    ? "https://127.0.0.1:" + std::to_string(closed.port())
                                    : server.baseAddress();

    const int status = RunChild(c.point, address);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed at its step";
    EXPECT_EQ(server.requestCount() - before, c.requestsByTheChild);

    EXPECT_EQ(RequestsAfterANewStart() - before, c.requestsAfterTheNextStart);
    EXPECT_EQ(RequestsAfterANewStart() - before, c.requestsAfterTheNextStart) << "sent again after it was acknowledged";
    for (const auto& request : server.requests()) EXPECT_EQ(request.json.value("auctionId", ""), "killed");
  }
}

// Not a test of its own: the child process of the test above.
TEST_F(ImpressionKillTest, DISABLED_ChildTracksAnImpressionUntilKilled) {
  const char* point = std::getenv(kKillAt);
  if (!point) GTEST_SKIP() << "runs only as the child of a kill test";
  engine::Application::SetPersistentDataPath(std::getenv(kDataFolder));
  device->Reset();
  Vexta::AdImpressionTracker::server.baseAddress = std::getenv(kServer);
  std::ifstream certificate(std::getenv(kCertificate), std::ios::binary);
  const platform::TrustedCertificates::Trust trust =
      platform::TrustedCertificates::Add(std::string(std::istreambuf_iterator<char>(certificate), {}));
  StartSdk();
  Track(0.02, "killed");
  if (point == std::string(kStored)) ::raise(SIGKILL);
  if (point == std::string(kAcknowledged)) {
    UntilAllDelivered();
    ::raise(SIGKILL);
  }
  // Sending: the parent kills this process while the server holds the answer.
  StepUntilAnswered([] { return false; });
}

}  // namespace
