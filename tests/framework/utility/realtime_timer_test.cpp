/*
 * Checks one-shot timers that run on unscaled time, moving the engine's clock forward by hand
 * instead of waiting. Covered are a paused game, a cancelled timer and a start from a worker
 * thread.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/time.h"
#include "framework/utility/main_thread_queue_drain.h"
#include "framework/utility/realtime_timer.h"
#include "framework/utility/thread_utility.h"
#include "tests/framework/framework_fixture.h"

namespace {

using Tessarin::Utility::RealtimeTimer;

class RealtimeTimerTest : public framework_testing::FrameworkTest {};

TEST_F(RealtimeTimerTest, CallsBackOnceTheUnscaledTimeHasPassedEvenWhileTheGameIsPaused) {
  engine::Time::SetTimeScale(0);
  int calls = 0;
  RealtimeTimer::Start(1.0, [&] { ++calls; });
  // The clock stands at 0.9 s, then at 1.1 s, just before and just after the 1 s mark. The 2 s
  // that follow would reveal a repeat.
  driver.RunFor(0.9f);
  EXPECT_EQ(calls, 0);
  driver.RunFor(0.2f);
  EXPECT_EQ(calls, 1);
  driver.RunFor(2.0f);
  EXPECT_EQ(calls, 1);
  // The time scale is global and would otherwise stay at zero for later tests.
  engine::Time::SetTimeScale(1);
}

TEST_F(RealtimeTimerTest, ACancelledCallNeverRunsAndAStartFromAnotherThreadRunsOnTheMainThread) {
  Tessarin::Utility::ThreadUtility::Reset();
  Tessarin::Utility::ThreadUtility::SetMainThreadId();
  engine.GetSystem<Tessarin::Utility::MainThreadQueueDrain>();
  int cancelledCalls = 0;
  RealtimeTimer::Start(0.5, [&] { ++cancelledCalls; }).Cancel();

  std::thread::id calledOn;
  RealtimeTimer::Handle fromWorker;
  // Joining first means the handle is fully written before it is read. It must already be valid
  // although the clock has not moved since the start.
  std::thread([&] { fromWorker = RealtimeTimer::Start(0.5, [&] { calledOn = std::this_thread::get_id(); }); }).join();
  EXPECT_TRUE(fromWorker);
  driver.RunFor(1.0f);
  EXPECT_EQ(cancelledCalls, 0);
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  Tessarin::Utility::ThreadUtility::Reset();
}

}  // namespace
