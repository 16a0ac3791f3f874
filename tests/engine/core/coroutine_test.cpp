/*
 * Checks when coroutines resume, what stops them, and what happens when one throws. Each coroutine
 * writes marks into its Host's trace, and a mark carries the frame number, so one comparison
 * covers both order and timing. The driver moves time on by a fixed amount per step, and frame 0
 * is the time before the first step.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/detail/coroutine_scheduler.h"
#include "tests/support/engine_fixture.h"

using engine::Coroutine;
using engine::GameObject;

namespace {

struct Host : engine::Behaviour {
  std::vector<std::string> trace;
  void Mark(std::string what) { trace.push_back(what + "@" + std::to_string(engine::Time::frameCount())); }
};

class CoroutineTest : public testing_support::EngineTest {
 protected:
  // Initialised after the EngineTest base is constructed, so the engine already exists when the
  // object is created.
  Host* host = GameObject::Create("host")->AddComponent<Host>();
};

Coroutine Waits(Host* h, float scaled, float real) {
  h->Mark("start");
  co_await engine::WaitForSeconds(scaled);
  h->Mark("scaled");
  co_await engine::WaitForSecondsRealtime(real);
  h->Mark("real");
}

TEST_F(CoroutineTest, RunsSynchronouslyToItsFirstSuspensionThenWaitsOnTime) {
  // With 0.125 s frames the scaled wait of 0.25 s ends on frame 2. The real wait of 0.375 s starts
  // there and ends three frames later, on frame 5.
  driver.SetDeltaTime(0.125f);  // exact in binary, so the deadlines fall on frames
  host->StartCoroutine(Waits(host, 0.25f, 0.375f));
  EXPECT_EQ(host->trace, (std::vector<std::string>{"start@0"}));
  driver.Step(5);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"start@0", "scaled@2", "real@5"}));
}

TEST_F(CoroutineTest, TimeScaleZeroHoldsScaledWaitsButNotRealOnes) {
  driver.SetDeltaTime(0.125f);
  engine::Time::SetTimeScale(0);
  host->StartCoroutine(Waits(host, 0.125f, 0.125f));
  driver.Step(10);
  EXPECT_EQ(host->trace.size(), 1u);
  // Ten frames at scale 0 added nothing to the scaled wait, so one frame at scale 1 completes its
  // 0.125 s on frame 11. The real wait then finishes on frame 12 although the scale is 0 again.
  engine::Time::SetTimeScale(1);
  driver.Step(1);
  EXPECT_EQ(host->trace.back(), "scaled@11");
  engine::Time::SetTimeScale(0);
  driver.Step(1);
  EXPECT_EQ(host->trace.back(), "real@12");
}

Coroutine Yields(Host* h) {
  co_await engine::WaitForSeconds(0);
  h->Mark("zero");
  co_await engine::NextFrame();
  h->Mark("next");
  // Resumes at the end of the frame already running, hence "end@2" right after "next@2".
  co_await engine::WaitForEndOfFrame();
  h->Mark("end");
}

TEST_F(CoroutineTest, ZeroSecondsStillYieldsOneFrame) {
  host->StartCoroutine(Yields(host));
  EXPECT_TRUE(host->trace.empty());
  driver.Step(2);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"zero@1", "next@2", "end@2"}));
}

Coroutine Inner(Host* h) {
  h->Mark("inner");
  co_await engine::NextFrame();
  h->Mark("inner-done");
}

Coroutine Outer(Host* h, bool* flag) {
  // The child runs at once up to its own first suspension, which gives "inner@0". When it ends on
  // frame 1 the parent goes on in that same frame.
  co_await Inner(h);
  h->Mark("outer");
  // The lambda copies the pointer, not the flag, so each poll sees the caller's current value. The
  // bool must outlive the wait.
  co_await engine::WaitUntil([flag] { return *flag; });
  h->Mark("until");
}

TEST_F(CoroutineTest, AwaitingAChildResumesWhenItEndsAndConditionsArePolled) {
  bool flag = false;
  auto handle = host->StartCoroutine(Outer(host, &flag));
  driver.Step(3);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"inner@0", "inner-done@1", "outer@1"}));
  EXPECT_TRUE(handle.IsRunning());
  flag = true;
  driver.Step(1);
  EXPECT_EQ(host->trace.back(), "until@4");
  EXPECT_FALSE(handle.IsRunning());
}

// Never ends by itself, so the trace grows by one tick at the start and one per frame for as long
// as it runs.
Coroutine Forever(Host* h) {
  for (;;) {
    h->Mark("tick");
    co_await engine::NextFrame();
  }
}

TEST_F(CoroutineTest, StopsOnRequestOnDeactivationAndOnDestroyButNotOnDisable) {
  auto handle = host->StartCoroutine(Forever(host));
  driver.Step(1);
  host->SetEnabled(false);
  driver.Step(1);
  EXPECT_EQ(host->trace.size(), 3u);  // a disabled behaviour's coroutines go on
  host->StopCoroutine(handle);
  driver.Step(1);
  EXPECT_EQ(host->trace.size(), 3u);

  // Starting adds the fourth tick immediately. Switching the object off then stops the coroutine,
  // so the count stays at 4 through two more frames.
  host->StartCoroutine(Forever(host));
  host->gameObject()->SetActive(false);
  driver.Step(2);
  EXPECT_EQ(host->trace.size(), 4u);
  // Starting on an inactive object yields an empty handle and an error in the log, not an
  // exception.
  EXPECT_FALSE(host->StartCoroutine(Forever(host)));
  EXPECT_EQ(log.Count(engine::LogType::Error, "inactive"), 1);

  host->gameObject()->SetActive(true);
  host->StartCoroutine(Forever(host));
  engine::Destroy(host->gameObject());
  driver.Step(1);
  EXPECT_EQ(engine.coroutines().runningCount(), 0u);
}

Coroutine Throws(Host* h) {
  h->Mark("before");
  co_await engine::NextFrame();
  throw std::runtime_error("coroutine failed");
}

TEST_F(CoroutineTest, AnExceptionEndsTheCoroutineAndIsLogged) {
  host->StartCoroutine(Throws(host));
  // The throw happens on frame 1. The second step shows that the failure is logged once and not
  // repeated.
  driver.Step(2);
  EXPECT_EQ(log.Count(engine::LogType::Exception, "coroutine failed"), 1);
  EXPECT_EQ(engine.coroutines().runningCount(), 0u);
}

}  // namespace
