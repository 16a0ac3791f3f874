/*
 * Pins down when posted callbacks run: on a later frame, in posting order, after an optional
 * delay, and even if an earlier callback throws. The tests post lambdas that append to a shared
 * list, step the engine's frames and compare the list with the expected order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/vendors/vendor_callback_queue.h"
#include "tests/support/engine_fixture.h"

using platform::vendors::VendorCallbackQueue;

namespace {

class VendorCallbackQueueTest : public testing_support::EngineTest {
 protected:
  VendorCallbackQueue& queue = VendorCallbackQueue::Current();
  std::vector<std::string> ran;
};

TEST_F(VendorCallbackQueueTest, RunsOnALaterFrameInPostedOrder) {
  queue.Post([&] { ran.push_back("a"); });
  queue.Post([&] { ran.push_back("b"); });
  EXPECT_TRUE(ran.empty());
  Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST_F(VendorCallbackQueueTest, WaitsForTheDelayInUnscaledTime) {
  engine::Time::SetTimeScale(0);  // an ad holds the game's time still; answers still come
  queue.Post([&] { ran.push_back("late"); }, 0.5);
  queue.Post([&] { ran.push_back("soon"); }, 0.1);
  // After 0.45 s only the 0.1 s callback is due; the next 0.1 s brings the total to 0.55 s and
  // releases the 0.5 s one, although it was posted first.
  driver.RunFor(0.45f);
  EXPECT_EQ(ran, (std::vector<std::string>{"soon"}));
  driver.RunFor(0.1f);
  EXPECT_EQ(ran, (std::vector<std::string>{"soon", "late"}));
}

TEST_F(VendorCallbackQueueTest, ACallbackPostedWhileRunningWaitsForTheNextFrame) {
  queue.Post([&] {
    ran.push_back("first");
    // Posted from inside a running callback, so the frame that runs "first" must not also pick
    // this one up.
    queue.Post([&] { ran.push_back("second"); });
  });
  Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
  Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(VendorCallbackQueueTest, AThrowingCallbackIsLoggedAndTheRestStillRun) {
  queue.Post([] { throw std::runtime_error("vendor callback broke"); });
  queue.Post([&] { ran.push_back("after"); });
  Step();
  EXPECT_EQ(log.Count(engine::LogType::Exception, "vendor callback broke"), 1);
  EXPECT_EQ(ran, (std::vector<std::string>{"after"}));
}

}  // namespace
