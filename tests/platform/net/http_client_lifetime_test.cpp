/*
 * Checks that a request ends with exactly one outcome, however it is cancelled and whenever its
 * client goes away. Stalled server paths hold requests open, so the tests can cancel them or
 * destroy the client while they are in flight. Outcomes are gathered in a Completions record that
 * outlives the client, and the handles are asked for their state afterwards. Tests that destroy a
 * client own it through a unique_ptr, because the fixture's client lives until the test ends.
 */
#include <future>
#include <stdexcept>

#include "tests/platform/net/http_client_fixture.h"
#include "tests/support/log_capture.h"

namespace net_testing {
namespace {

using platform::HttpRequestHandle;
using platform::HttpRequestState;

// Completions::Of returns only the first match, so duplicates show up only here. Each comparison
// adds 0 or 1, and an unknown name gives 0 without failing the test.
std::size_t CountOf(const Completions& completions, const std::string& name) {
  std::size_t count = 0;
  for (const auto& [key, response] : completions.all()) count += key == name;
  return count;
}

TEST_F(HttpClientTest, CancellingARunningRequestGivesOneCancelledOutcome) {
  server.Stall("/stall", "ab");
  Completions completions;
  auto owner = std::make_unique<HttpClient>();
  HttpRequestHandle handle = owner->Start({.url = server.url("/stall")}, completions.For("stall"));
  // Without this wait the request might not have reached the server yet, and the Running check
  // below would depend on timing.
  ASSERT_TRUE(server.WaitForRequests("/stall", 1));
  EXPECT_EQ(handle.state(), HttpRequestState::Running);

  EXPECT_TRUE(handle.Cancel());
  // The second call returns false even if the outcome has not arrived yet: only the call that
  // brings about the cancellation returns true.
  EXPECT_FALSE(handle.Cancel());
  ASSERT_TRUE(completions.WaitFor(1));
  owner.reset();  // any second outcome would have arrived by now

  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions.Of("stall").outcome, HttpOutcome::Cancelled);
  EXPECT_TRUE(handle.finished());
  EXPECT_FALSE(handle.Cancel());
}

TEST_F(HttpClientTest, CancellingAtOnceAfterStartingStillEndsOnce) {
  server.Stall("/stall");
  Completions completions;
  auto owner = std::make_unique<HttpClient>();
  for (int i = 0; i < 10; ++i) {
    // The returned handle is a temporary that dies with this statement, yet the outcome must still
    // arrive. How far each request got before Cancel is left open, and every stage must end as
    // Cancelled.
    EXPECT_TRUE(owner->Start({.url = server.url("/stall")}, completions.For("stall")).Cancel());
  }
  ASSERT_TRUE(completions.WaitFor(10));
  owner.reset();

  EXPECT_EQ(completions.size(), 10u);
  for (const auto& [name, response] : completions.all()) EXPECT_EQ(response.outcome, HttpOutcome::Cancelled);
}

TEST_F(HttpClientTest, CancellingFromProgressEndsTheTransferWithoutMoreProgress) {
  server.Trickle("/slow", std::string(20, 's'), 2, 30ms);
  Completions completions;
  ProgressLog progress;
  // The progress callback needs the handle that Start returns, but it can run before Start has
  // returned. Waiting on the future closes that gap.
  std::promise<HttpRequestHandle> started;
  auto handle = started.get_future().share();
  auto record = progress.Recorder();

  started.set_value(client.Start({.url = server.url("/slow")}, completions.For("slow"),
                                 [&, handle](std::uint64_t received, std::optional<std::uint64_t> total) {
                                   record(received, total);
                                   // The shared future hands out a const reference, so Cancel is
                                   // called on a copy of the handle, which still refers to the
                                   // same request.
                                   HttpRequestHandle(handle.get()).Cancel();
                                 }));
  ASSERT_TRUE(completions.WaitFor(1));

  EXPECT_EQ(completions.Of("slow").outcome, HttpOutcome::Cancelled);
  // The first progress call cancels the transfer, so a second one would mean that data was still
  // reported after Cancel.
  EXPECT_EQ(progress.calls().size(), 1u);
}

TEST_F(HttpClientTest, CancellingAFinishedRequestChangesNothing) {
  server.Respond("/quick", 200, "done");
  Completions completions;
  HttpRequestHandle handle = client.Start({.url = server.url("/quick")}, completions.For("quick"));
  ASSERT_TRUE(completions.WaitFor(1));

  EXPECT_TRUE(handle.finished());
  EXPECT_FALSE(handle.Cancel());
  EXPECT_EQ(completions.Of("quick").outcome, HttpOutcome::Completed);
  // A default-constructed handle belongs to no request, and cancelling it just returns false.
  EXPECT_FALSE(HttpRequestHandle().Cancel());
}

TEST_F(HttpClientTest, ManyConcurrentRequestsFromManyThreadsEachEndOnce) {
  constexpr int kThreads = 5;
  constexpr int kPerThread = 10;
  for (int i = 0; i < kThreads * kPerThread; ++i) {
    server.Respond("/item/" + std::to_string(i), 200, "item " + std::to_string(i));
  }
  Completions completions;
  {
    // The jthreads join when this block ends, so every Start has returned before the wait for
    // outcomes begins.
    std::vector<std::jthread> starters;
    for (int t = 0; t < kThreads; ++t) {
      starters.emplace_back([&, t] {
        // Each thread takes its own ten numbers, for example 20 to 29 for t = 2, so every name
        // from 0 to 49 is started once.
        for (int i = t * kPerThread; i < (t + 1) * kPerThread; ++i) {
          const std::string name = std::to_string(i);
          client.Start({.url = server.url("/item/" + name)}, completions.For(name));
        }
      });
    }
  }
  ASSERT_TRUE(completions.WaitFor(kThreads * kPerThread));

  for (int i = 0; i < kThreads * kPerThread; ++i) {
    const std::string name = std::to_string(i);
    // WaitFor checks only the total, where one duplicate could make up for one missing outcome;
    // counting by name tells them apart.
    EXPECT_EQ(CountOf(completions, name), 1u) << name;
    EXPECT_EQ(completions.Of(name).body, "item " + name);
  }
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsEverythingInFlight) {
  server.Stall("/stall");
  Completions completions;
  auto owner = std::make_unique<HttpClient>();
  std::vector<HttpRequestHandle> handles;
  for (int i = 0; i < 5; ++i) handles.push_back(owner->Start({.url = server.url("/stall")}, completions.For("running")));
  ASSERT_TRUE(server.WaitForRequests("/stall", 5));
  // Unlike the first five, these are not waited for, so the destructor may meet them at any stage.
  // They must end as Cancelled too.
  for (int i = 0; i < 5; ++i) handles.push_back(owner->Start({.url = server.url("/stall")}, completions.For("late")));

  owner.reset();

  // Every outcome arrived before the destructor returned.
  EXPECT_EQ(CountOf(completions, "running"), 5u);
  EXPECT_EQ(CountOf(completions, "late"), 5u);
  for (const auto& [name, response] : completions.all()) EXPECT_EQ(response.outcome, HttpOutcome::Cancelled);
  for (auto& handle : handles) EXPECT_TRUE(handle.finished());
}

TEST_F(HttpClientTest, AClientDestroyedInItsOwnCallbackStillEndsItsOtherRequests) {
  server.Stall("/stall");
  server.Respond("/quick", 200, "done");
  Completions completions;
  auto owner = std::make_unique<HttpClient>();
  owner->Start({.url = server.url("/stall")}, completions.For("stall"));
  // Makes sure that another request is in flight when the callback below destroys the client.
  ASSERT_TRUE(server.WaitForRequests("/stall", 1));
  auto recordQuick = completions.For("quick");

  owner->Start({.url = server.url("/quick")}, [&, recordQuick](HttpResponse response) {
    // The destructor runs inside one of the client's own callbacks, so it cannot wait for that
    // callback to finish. The response is a by-value parameter and is still usable afterwards.
    owner.reset();
    recordQuick(std::move(response));
  });
  ASSERT_TRUE(completions.WaitFor(2));

  EXPECT_EQ(completions.Of("quick").outcome, HttpOutcome::Completed);
  EXPECT_EQ(completions.Of("stall").outcome, HttpOutcome::Cancelled);
}

TEST_F(HttpClientTest, AThrowingCallbackIsLoggedAndTheClientGoesOn) {
  testing_support::LogCapture log;
  server.Respond("/quick", 200, "done");
  Completions completions;
  client.Start({.url = server.url("/quick")}, [&](HttpResponse response) {
    // Recorded before the throw, since nothing after it would run and the wait below would time
    // out.
    completions.For("thrower")(std::move(response));
    throw std::runtime_error("callback failed");
  });
  ASSERT_TRUE(completions.WaitFor(1));

  // A second request on the same client shows that the exception did not stop it from serving
  // others.
  EXPECT_TRUE(Fetch({.url = server.url("/quick")}).succeeded());
  EXPECT_EQ(log.Count(engine::LogType::Exception, "callback failed"), 1);
}

}  // namespace
}  // namespace net_testing
