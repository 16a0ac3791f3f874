/*
 * Checks how callbacks posted from several threads reach the main thread, and how worker threads
 * report their outcome. Calls go through static functions of ThreadUtility, so the recorded main
 * thread and the pending queue are shared by the whole process and have to be reset around a test.
 * The usual path is a post from a worker, a drain on the test's own thread, then a look at what
 * ran and in which order. One test lets engine frames do the draining in place of a direct call.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "framework/utility/main_thread_queue_drain.h"
#include "framework/utility/thread_utility.h"
#include "tests/framework/framework_fixture.h"

namespace {

using Tessarin::Utility::ThreadUtility;

class ThreadUtilityTest : public framework_testing::FrameworkTest {
 protected:
  // Reset runs on both sides of a test: before it, so that no main thread id or queued callback is
  // inherited, and after it, because leftover callbacks hold references to locals of the finished
  // test.
  ThreadUtilityTest() { ThreadUtility::Reset(); }
  ~ThreadUtilityTest() override { ThreadUtility::Reset(); }

  // Runs `body` on a thread of its own and waits for it.
  static void OnWorker(const std::function<void()>& body) { std::thread(body).join(); }
};

TEST_F(ThreadUtilityTest, EveryCallbackOfManyProducersRunsOnceOnTheMainThreadInEachProducersOrder) {
  ThreadUtility::SetMainThreadId();
  constexpr int kProducers = 8;
  constexpr int kPerProducer = 10000;
  // Written only on the main thread, by the callbacks.
  std::vector<std::vector<int>> seen(kProducers);
  // Atomic because a callback that did run on a wrong thread would increment it concurrently with
  // others.
  std::atomic<int> offMainThread{0};
  std::atomic<bool> producing{true};
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    // p is captured by value since the loop variable changes while the producer is already
    // running.
    producers.emplace_back([&, p] {
      for (int i = 0; i < kPerProducer; ++i) {
        ThreadUtility::ExecuteOnMainThread([&, p, i] {
          if (!ThreadUtility::IsMainThread()) ++offMainThread;
          seen[p].push_back(i);
        });
      }
    });
  }
  // Drains race with the producers.
  std::thread watcher([&] {
    // The joins happen on a separate thread so that the test thread stays free to drain while
    // callbacks are still being posted.
    for (auto& producer : producers) producer.join();
    producing = false;
  });
  while (producing) ThreadUtility::InvokeAwaitingCallbacks();
  watcher.join();
  // A last drain is needed: callbacks posted after the final pass of the loop, but before the flag
  // was seen as false, are still queued.
  ThreadUtility::InvokeAwaitingCallbacks();

  EXPECT_EQ(offMainThread, 0);
  for (int p = 0; p < kProducers; ++p) {
    ASSERT_EQ(seen[p].size(), static_cast<std::size_t>(kPerProducer)) << "producer " << p;
    // Each producer posts 0, 1, 2 and so on, so element i must equal i. The order between
    // different producers is left open.
    for (int i = 0; i < kPerProducer; ++i) ASSERT_EQ(seen[p][i], i) << "producer " << p;
  }
}

TEST_F(ThreadUtilityTest, BeforeTheMainThreadIsKnownEveryCallbackIsQueued) {
  std::vector<std::string> ran;
  EXPECT_FALSE(ThreadUtility::IsMainThread());
  // With no main thread recorded, even the thread that will later drain counts as foreign, so this
  // post waits in the queue too.
  ThreadUtility::ExecuteOnMainThread([&] { ran.push_back("main"); });
  OnWorker([&] { ThreadUtility::ExecuteOnMainThread([&] { ran.push_back("worker"); }); });
  EXPECT_TRUE(ran.empty());

  ThreadUtility::InvokeAwaitingCallbacks();
  EXPECT_EQ(ran, (std::vector<std::string>{"main", "worker"}));
}

TEST_F(ThreadUtilityTest, OnTheMainThreadACallbackRunsAtOnceWarningUntilTheFirstDrain) {
  ThreadUtility::SetMainThreadId();
  int ran = 0;
  ThreadUtility::ExecuteOnMainThread([&] { ++ran; });
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "The main thread dispatcher method was never called."), 1);

  ThreadUtility::InvokeAwaitingCallbacks();
  ThreadUtility::ExecuteOnMainThread([&] { ++ran; });
  // A null callback is accepted and does nothing: the counter stays at 2, from one run before the
  // drain and one after it.
  ThreadUtility::ExecuteOnMainThread(nullptr);
  EXPECT_EQ(ran, 2);
  // The count is still 1 from the first post, which shows that a drain stops further warnings.
  EXPECT_EQ(log.Count(engine::LogType::Warning, "The main thread dispatcher method was never called."), 1);
}

TEST_F(ThreadUtilityTest, ACallbackThatThrowsIsLoggedAndTheRestOfTheBatchRuns) {
  std::vector<int> ran;
  OnWorker([&] {
    ThreadUtility::ExecuteOnMainThread([&] { ran.push_back(1); });
    // The failing callback sits between two good ones, so the result {1, 3} shows that the drain
    // went on after the exception.
    ThreadUtility::ExecuteOnMainThread([] { throw std::runtime_error("broken callback"); });
    ThreadUtility::ExecuteOnMainThread([&] { ran.push_back(3); });
  });
  ThreadUtility::InvokeAwaitingCallbacks();
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  EXPECT_EQ(log.Count(engine::LogType::Exception, "broken callback"), 1);
}

TEST_F(ThreadUtilityTest, WhatADrainedCallbackAddsRunsAtOnceOnTheMainThreadAndFromElsewhereNextTime) {
  ThreadUtility::SetMainThreadId();
  std::vector<std::string> ran;
  OnWorker([&] {
    ThreadUtility::ExecuteOnMainThread([&] {
      ThreadUtility::ExecuteOnMainThread([&] { ran.push_back("nested on main"); });
      // OnWorker joins inside a callback that is being drained, so this post has to finish while
      // the drain is under way. A queue that kept its lock while running callbacks would hang
      // here.
      OnWorker([&] { ThreadUtility::ExecuteOnMainThread([&] { ran.push_back("from a worker meanwhile"); }); });
      ran.push_back("outer");
    });
  });
  ThreadUtility::InvokeAwaitingCallbacks();
  // The nested post ran inline, ahead of the rest of its enclosing callback, while the worker's
  // post is held back for the next drain.
  EXPECT_EQ(ran, (std::vector<std::string>{"nested on main", "outer"}));
  ThreadUtility::InvokeAwaitingCallbacks();
  EXPECT_EQ(ran.back(), "from a worker meanwhile");
}

TEST_F(ThreadUtilityTest, TheEngineDrainsTheQueueEachFrameUnlessAFrameHostDoes) {
  auto& drain = Tessarin::Utility::MainThreadQueueDrain::Current();
  int ran = 0;
  auto post = [&] { OnWorker([&] { ThreadUtility::ExecuteOnMainThread([&] { ++ran; }); }); };

  post();
  Step();
  EXPECT_EQ(ran, 1);

  drain.AddFrameHost();
  post();
  Step();
  EXPECT_EQ(ran, 1) << "stood down while a frame host is active";

  drain.RemoveFrameHost();
  // The callback posted while the frame host was registered was kept, not dropped, and this step
  // runs it, taking the count from 1 to 2.
  Step();
  EXPECT_EQ(ran, 2);
}

TEST_F(ThreadUtilityTest, RunMethodInThreadLogsItsStartAndResult) {
  struct Case {
    std::function<void()> method;
    const char* result;
  };
  const Case cases[] = {
      {[] {}, "[Thread / worker] Result: Success"},
      {[] { throw std::runtime_error("thread body failed"); }, "[Thread / worker] Result: Unexpected error"},
  };
  for (const Case& c : cases) {
    log.Clear();
    std::optional<bool> succeeded;
    // Joining first makes it valid to read the result without a lock, and it requires the
    // completion callback to have run by the time the thread ends.
    ThreadUtility::RunMethodInThread("worker", c.method, [&](bool ok) { succeeded = ok; }).join();
    EXPECT_TRUE(log.Contains("[Thread / worker] Started"));
    EXPECT_TRUE(log.Contains(c.result));
    // The expected flag is derived from the log text: a result ending in "Success" means true, the
    // error text means false.
    EXPECT_EQ(succeeded, std::optional<bool>(std::string(c.result).ends_with("Success")));
  }
  // A null method yields a thread object that was not started, so a caller must not join it
  // without checking.
  EXPECT_FALSE(ThreadUtility::RunMethodInThread("none", nullptr).joinable());
  EXPECT_TRUE(log.Contains("Target method passed to the thread is null"));
}

}  // namespace
