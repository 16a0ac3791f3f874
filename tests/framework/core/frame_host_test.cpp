/*
 * Runs a FrameHostService by itself, without the core, while the tests move the engine on by hand
 * through Step and RunFor. The fixture starts the host before each test body; the tests then give
 * it listeners, callbacks or sequences and read the order or number of runs from local vectors and
 * counters. An expectation placed before a step shows what happened inside the call itself.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/lifetime.h"
#include "framework/core/frame_host_service.h"
#include "framework/utility/errors.h"
#include "framework/utility/main_thread_queue_drain.h"
#include "framework/utility/thread_utility.h"
#include "tests/framework/framework_fixture.h"

namespace {

using Tessarin::Engine::DelayedCall;
using Tessarin::Engine::FrameHostService;
using Tessarin::Utility::ThreadUtility;

class FrameHostTest : public framework_testing::FrameworkTest {
 protected:
  FrameHostTest() {
    // The main thread is recorded before the host starts, and it is this one, so work handed over
    // from a std::thread has to wait for a frame.
    ThreadUtility::Reset();
    ThreadUtility::SetMainThreadId();
    contract().Initialize();
  }
  // The check covers the test that has already stopped the host. The time scale is put back
  // because the delayed-call cases leave it at 0.5.
  ~FrameHostTest() override {
    if (host.IsInitialized()) contract().Deinitialize();
    engine::Time::SetTimeScale(1);
    ThreadUtility::Reset();
  }

  Tessarin::ICoreServiceBase& contract() { return host; }
  engine::GameObject* hostObject() const { return host.component() ? host.component()->gameObject() : nullptr; }

  FrameHostService host;
};

TEST_F(FrameHostTest, AWorkersCallbackRunsAfterTheFrameUpdateListenersAndBeforeLateFrameUpdate) {
  std::vector<std::string> order;
  auto update = host.FrameUpdate().Subscribe([&] { order.push_back("FrameUpdate"); });
  auto late = host.LateFrameUpdate().Subscribe([&] { order.push_back("LateFrameUpdate"); });
  // Joining before the step means the callback is already queued when the frame begins, so its
  // place in the order does not depend on thread timing.
  std::thread([&] { ThreadUtility::ExecuteOnMainThread([&] { order.push_back("worker"); }); }).join();

  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"FrameUpdate", "worker", "LateFrameUpdate"}));
  // The separate drain gives way while a host is running; the test that stops the host expects
  // this to turn false.
  EXPECT_TRUE(Tessarin::Utility::MainThreadQueueDrain::Current().isStandingDown());
}

TEST_F(FrameHostTest, DelayedCallsCountScaledOrRealTime) {
  struct Case {
    bool realtime;
    float timeScale;
    bool firesAfterOneSecond;
  };
  const Case cases[] = {
      {false, 1.0f, true},
      {true, 1.0f, true},
      {false, 0.0f, false},
      {true, 0.0f, true},
      {false, 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.realtime ? "real time" : "scaled time") << " at time scale " << c.timeScale);
    engine::Time::SetTimeScale(c.timeScale);
    int fired = 0;
    auto callback = [&] { ++fired; };
    const DelayedCall call = c.realtime ? host.InvokeAfterRealtime(callback, 1.0f) : host.InvokeAfter(callback, 1.0f);
    // RunFor counts unscaled seconds. At scale 0.5 a scaled call has seen 0.55 of its 1.0 second
    // after 0.9 + 0.2, and fires during the further 3.0, which bring it to 2.05.
    driver.RunFor(0.9f);
    EXPECT_EQ(fired, 0);
    driver.RunFor(0.2f);
    EXPECT_EQ(fired, c.firesAfterOneSecond ? 1 : 0);
    driver.RunFor(3.0f);
    const bool everFires = c.realtime || c.timeScale > 0;
    EXPECT_EQ(fired, everFires ? 1 : 0) << "a delayed call runs once";
    // The callback refers to this pass's counter, and the last case lets scaled time move again,
    // so a call left pending would write to a variable that is gone.
    if (!everFires) host.CancelInvokeAfter(call);
  }
}

TEST_F(FrameHostTest, AZeroDelayRunsInTheNextFrame) {
  int fired = 0;
  host.InvokeAfter([&] { ++fired; }, 0.0f);
  EXPECT_EQ(fired, 0);
  Step();
  EXPECT_EQ(fired, 1);
}

TEST_F(FrameHostTest, CancellingADelayedCall) {
  int fired = 0;
  const DelayedCall pending = host.InvokeAfter([&] { ++fired; }, 0.5f);
  const DelayedCall firing = host.InvokeAfter([&] { fired += 10; }, 0.1f);
  host.CancelInvokeAfter(pending);
  driver.RunFor(1.0f);
  // The two callbacks add different amounts, so 10 means that only the second ran; 11 would mean
  // both did.
  EXPECT_EQ(fired, 10);
  EXPECT_EQ(log.Count(engine::LogType::Warning, FrameHostService::CancelUnknownWarning), 0);

  // One that already ran, one cancelled before, and a token that names nothing.
  for (const DelayedCall& call : {firing, pending, DelayedCall()}) host.CancelInvokeAfter(call);
  EXPECT_EQ(log.Count(engine::LogType::Warning, FrameHostService::CancelUnknownWarning), 3);
}

// The coroutine keeps a reference to the vector, so the vector must live until the sequence has
// ended or been stopped.
engine::Coroutine TwoFrames(std::vector<std::string>& order) {
  order.push_back("sequence started");
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  order.push_back("sequence ended");
}

TEST_F(FrameHostTest, ASequenceRunsOnTheHostAndTellsWhenItEnded) {
  std::vector<std::string> order;
  host.StartSequence(TwoFrames(order), [&] { order.push_back("finished"); });
  EXPECT_EQ(order, std::vector<std::string>{"sequence started"});
  // Each NextFrame uses up one frame, so the second step reaches the end, and the completion
  // callback follows in that same frame.
  Step(2);
  EXPECT_EQ(order, (std::vector<std::string>{"sequence started", "sequence ended", "finished"}));
}

TEST_F(FrameHostTest, AStoppedSequenceDoesNotTellItEnded) {
  std::vector<std::string> order;
  const auto handle = host.StartSequence(TwoFrames(order), [&] { order.push_back("finished"); });
  // One step leaves the sequence at its second wait; the three steps after the stop would be more
  // than enough to finish it.
  Step();
  host.StopSequence(handle);
  Step(3);
  EXPECT_EQ(order, std::vector<std::string>{"sequence started"});
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(FrameHostTest, TheHostForwardsTheApplicationNotices) {
  std::vector<std::string> notices;
  auto pause = host.ApplicationPause().Subscribe([&](bool paused) { notices.push_back(paused ? "paused" : "resumed"); });
  auto focus = host.ApplicationFocus().Subscribe([&](bool focused) { notices.push_back(focused ? "focus" : "no focus"); });
  auto quit = host.ApplicationQuit().Subscribe([&] { notices.push_back("quit"); });
  Step();
  engine.NotifyApplicationPause(true);
  engine.NotifyApplicationFocus(false);
  engine.NotifyApplicationPause(false);
  engine.NotifyApplicationQuit();
  EXPECT_EQ(notices, (std::vector<std::string>{"paused", "no focus", "resumed", "quit"}));
}

TEST_F(FrameHostTest, StoppingTheHostEndsItsObjectAndWhatRunsOnIt) {
  ASSERT_TRUE(hostObject());
  EXPECT_EQ(hostObject()->name(), FrameHostService::ObjectName);
  // A Ref turns false once its object is destroyed, so it can still be asked after the host has
  // stopped.
  engine::Ref<engine::GameObject> object(hostObject());
  int fired = 0;
  int disabled = 0;
  auto subscription = host.Disable().Subscribe([&] { ++disabled; });
  host.InvokeAfterRealtime([&] { ++fired; }, 0.1f);
  std::vector<std::string> order;
  const auto sequence = host.StartSequence(TwoFrames(order));

  contract().Deinitialize();
  Step();
  // The delayed call was due after 0.1 seconds, so a full second without it shows that it was
  // dropped and not merely late.
  driver.RunFor(1.0f);
  EXPECT_FALSE(object);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(disabled, 1);
  EXPECT_FALSE(sequence.IsRunning());
  EXPECT_FALSE(Tessarin::Utility::MainThreadQueueDrain::Current().isStandingDown());
  EXPECT_THROW(host.InvokeAfter([] {}, 1.0f), Tessarin::InvalidOperationException);
}

TEST_F(FrameHostTest, TheHostOutlivesSceneLoads) {
  engine.RegisterScene("Next", [] {});
  engine.RequestSceneLoad("Next");
  Step();
  ASSERT_TRUE(hostObject());
  int updates = 0;
  auto subscription = host.FrameUpdate().Subscribe([&] { ++updates; });
  Step();
  EXPECT_EQ(updates, 1);
}

}  // namespace
