/*
 * Checks how events treat their handlers while being raised and afterwards, and how traced errors
 * reach the log. Subscribe returns a handle that owns the subscription, while += keeps the handler
 * without one. A raise works on the handlers present at its start, and an exception from one
 * handler is logged without stopping the others.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "tests/support/engine_fixture.h"

// External linkage, so the stack trace can name it.
void ThrowTracedFromHere() { throw engine::TracedError("traced"); }

namespace {

using EventTest = testing_support::EngineTest;

TEST_F(EventTest, HandlersAddedOrRemovedDuringARaiseTakeEffectNextRaise) {
  engine::Event<int> event;
  std::vector<std::string> calls;
  engine::Subscription second;
  engine::Subscription late;
  auto first = event.Subscribe([&](int v) {
    calls.push_back("first" + std::to_string(v));
    second.Reset();  // removed during the raise: still called this time
    // The check keeps the second raise from subscribing again.
    if (!late) late = event.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
  });
  second = event.Subscribe([&](int v) { calls.push_back("second" + std::to_string(v)); });
  event.Invoke(1);
  event.Invoke(2);
  // The first raise calls first and second but not the newly added late; the second raise finds
  // second gone and late in place.
  EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1", "first2", "late2"}));
}

TEST_F(EventTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  engine::Event<> event;
  int ran = 0;
  // Added first, so the counting handler runs only if the raise carries on after the throw.
  event += [] { throw std::runtime_error("handler broke"); };
  event += [&] { ++ran; };
  event.Invoke();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(log.Count(engine::LogType::Exception, "handler broke"), 1);
}

TEST_F(EventTest, SubscriptionsEndWithTheirHandleAndOutliveTheirEvent) {
  // Held by pointer so that the event can be destroyed before its subscription.
  auto event = std::make_unique<engine::Event<>>();
  int ran = 0;
  {
    auto sub = event->Subscribe([&] { ++ran; });
    event->Invoke();
  }
  event->Invoke();
  EXPECT_EQ(ran, 1);
  auto sub = event->Subscribe([&] { ++ran; });
  event.reset();
  sub.Reset();  // the event is gone; nothing to do and nothing to crash
  EXPECT_EQ(ran, 1);
}

TEST_F(EventTest, TracedErrorsKeepTheStackOfTheirThrow) {
  try {
    ThrowTracedFromHere();
  } catch (const engine::TracedError& e) {
    // By now the throwing function has been unwound, so its name can come only from the stack
    // stored in the error.
    engine::Debug::LogException(e);
    EXPECT_FALSE(e.stackTrace().empty());
  }
  const auto entries = log.entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].type, engine::LogType::Exception);
  EXPECT_NE(entries[0].stackTrace.find("ThrowTracedFromHere"), std::string::npos) << entries[0].stackTrace;
}

}  // namespace
