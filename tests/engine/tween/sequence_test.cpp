/*
 * Builds sequences from small tweens and callbacks, plays them frame by frame, and compares the
 * noted events and the resulting value with the planned timeline. Notes carry the time at which
 * they ran, so a trace shows both order and timing. The tests go from placing items to nesting,
 * loops, completing, restarting and killing, and end with what a sequence refuses. Items made by
 * the fixture write one shared value, so what an item starts from depends on what ran before it. A
 * frame is 0.125 seconds.
 */
#include <algorithm>
#include <string>

#include "tests/engine/tween/tween_fixture.h"

using engine::Axis;
using engine::Ease;
using engine::GameObject;
using engine::LogType;
using engine::LoopMode;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;

namespace {

using Trace = std::vector<std::string>;

// Adds one shared value and a way to make tweens on it whose start and end appear in the trace as
// "name+" and "name-".
class SequenceTest : public TweenTest {
 protected:
  // A linear tween of `value` to `to` that notes when it starts and completes.
  Tween Item(const std::string& name, float to, float duration) {
    return Tweens::Value([this] { return value; }, [this](float v) { value = v; }, to, duration)
        .WithEase(Ease::Linear)
        .WhenStarted(Note(name + "+"))
        .WhenCompleted(Note(name + "-"));
  }
  float value = 0;
};

TEST_F(SequenceTest, ItemsPlayWhereThenWithAtWaitAndStartWithPutThem) {
  Sequence s = Tweens::NewSequence()
                   .Then(Item("a", 1, 0.5f))         // 0 .. 0.5
                   .With(Item("b", 1, 0.25f))        // 0 .. 0.25
                   .Wait(0.25f)                      // to 0.75
                   .ThenCall(Note("call"))           // 0.75
                   .Then(Item("c", 1, 0.5f))         // 0.75 .. 1.25
                   .At(0.25f, Item("d", 1, 0.25f))   // 0.25 .. 0.5
                   .CallAt(1, Note("at"))            // 1
                   .StartWith(Item("p", 1, 0.25f));  // everything above moves 0.25 later
  // "c" ends last, at 1.25, and the 0.25 put in front makes 1.5.
  EXPECT_FLOAT_EQ(s.duration(), 1.5f);
  Run(2);
  // "p" begins at time 0 but is noted in the first frame, at 0.125. Later items begin exactly on a
  // frame: "d" at 0.25 + 0.25 = 0.5, and the callback at 0.75 + 0.25 = 1.
  EXPECT_EQ(trace, (Trace{"p+@0.125", "p-@0.250", "a+@0.250", "b+@0.250", "b-@0.500", "d+@0.500", "a-@0.750",
                          "d-@0.750", "call@1.000", "c+@1.000", "at@1.250", "c-@1.500"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ACallbackRunsAfterWhatEndsAtItsTimeAndBeforeWhatIsAddedAfterIt) {
  Tweens::NewSequence()
      .Then(Item("a", 1, 0.25f))
      .ThenCall(Note("call"))
      .Then(Item("b", 2, 0.25f))
      .ThenCall([this] { trace.push_back("value " + std::to_string(value).substr(0, 3)); });
  Run(1);
  EXPECT_EQ(trace, (Trace{"a+@0.125", "a-@0.250", "call@0.250", "b+@0.250", "b-@0.500", "value 2.0"}));
}

TEST_F(SequenceTest, LaterItemsStartFromWhereTheEarlierOnesLeftTheValue) {
  Tweens::NewSequence().Then(Item("up", 4, 0.5f)).Then(Item("down", 2, 0.5f));
  Run(0.75f);
  // "down" begins at 4, not at the 0 that held when the sequence was built, so halfway to 2 it
  // reads 3.
  EXPECT_FLOAT_EQ(value, 3);
  Run(0.25f);
  EXPECT_FLOAT_EQ(value, 2);
}

TEST_F(SequenceTest, NestedSequencesPlayOnTheOuterTimeline) {
  Sequence inner = Tweens::NewSequence().Then(Item("x", 1, 0.25f)).ThenCall(Note("inner")).Then(Item("y", 2, 0.25f));
  Tweens::NewSequence().Then(Item("first", 5, 0.25f)).Then(inner).ThenCall(Note("outer"));
  Run(1);
  // The inner timeline is moved by the 0.25 seconds of "first", so its callback at 0.25 runs at
  // 0.5.
  EXPECT_EQ(trace, (Trace{"first+@0.125", "first-@0.250", "x+@0.250", "x-@0.500", "inner@0.500", "y+@0.500",
                          "y-@0.750", "outer@0.750"}));
  EXPECT_FLOAT_EQ(value, 2);
}

TEST_F(SequenceTest, RestartLoopsRewindTheWholeSequenceAndReplayIt) {
  int calls = 0;
  Sequence s = Tweens::NewSequence()
                   .Then(Item("up", 2, 0.5f))
                   .ThenCall([&] { ++calls; })
                   .Then(Item("down", 1, 0.5f))
                   .WithLoops(2)
                   .WhenLoopDone(Note("loop"));
  Run(1.25f);
  EXPECT_FLOAT_EQ(value, 1);  // a quarter into the second pass: halfway up again from 0
  Run(0.75f);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(trace.front(), "up+@0.125");
  // The second pass begins in the frame that ends the first, so "up" is noted again at 1.000.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "up+@1.000"), 1);
  EXPECT_EQ(trace.back(), "loop@2.000");
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayTheSequenceBackToItsStart) {
  int calls = 0;
  std::vector<float> seen;
  Tweens::NewSequence()
      .Then(Item("up", 2, 0.5f))
      .ThenCall([&] { ++calls; })
      .Then(Item("down", 1, 0.5f))
      .WithLoops(2, LoopMode::Yoyo)
      .WhenUpdated([&] { seen.push_back(value); });
  Run(2);
  // Sixteen frames: up by 0.5 each, down by 0.25 each, then the same values in reverse until the
  // start value 0.
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1, 1.5f, 2, 1.75f, 1.5f, 1.25f, 1,  //
                                      1.25f, 1.5f, 1.75f, 2, 1.5f, 1, 0.5f, 0}));
  EXPECT_EQ(calls, 1);  // callbacks run going forward only
}

TEST_F(SequenceTest, CompletingASequenceRunsWhatIsLeftInOrderAndRestartRewindsIt) {
  Sequence s = Tweens::NewSequence()
                   .Then(Item("a", 2, 0.5f))
                   .ThenCall(Note("call"))
                   .Then(Item("b", 3, 0.5f))
                   .WhenCompleted(Note("done"));
  Run(0.25f);
  s.Complete();
  // Completing plays the rest at the current time, so "b" both starts and ends at 0.250, and the
  // sequence's own callback comes last.
  EXPECT_EQ(trace, (Trace{"a+@0.125", "a-@0.250", "call@0.250", "b+@0.250", "b-@0.250", "done@0.250"}));
  EXPECT_FLOAT_EQ(value, 3);

  trace.clear();
  // The first item reads its start value when it begins, so the value must be 0 again before the
  // new sequence runs.
  value = 0;
  Sequence again = Tweens::NewSequence().Then(Item("a", 2, 0.5f)).Then(Item("b", 3, 0.5f));
  Run(0.75f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  again.Restart();
  // The order matters: "b" puts back 2 and "a" puts back 0. The other way round would leave 2.
  EXPECT_FLOAT_EQ(value, 0);  // b, then a, put back their start values
  Run(0.25f);
  EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(SequenceTest, KillingASequenceKillsItsTweensWithoutCompletingThem) {
  Tween a = Item("a", 1, 0.5f).WhenKilled(Note("a.kill"));
  Sequence s = Tweens::NewSequence().Then(a).Then(Item("b", 2, 0.5f)).WhenKilled(Note("s.kill"));
  Run(0.25f);
  s.Kill();
  Run(1);
  // "b" had not started, so it leaves no note, and "a" is killed before the sequence reports its
  // own kill.
  EXPECT_EQ(trace, (Trace{"a+@0.125", "a.kill@0.250", "s.kill@0.250"}));
  EXPECT_FALSE(a.IsActive());
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(SequenceTest, ATweenInsideASequenceIsControlledThroughIt) {
  Tween a = Item("a", 1, 0.5f);
  Sequence s = Tweens::NewSequence().Then(a);
  s.Pause();
  a.Play();
  a.Kill();
  // One warning each for the refused Play and Kill. The nested tween stays paused with its
  // sequence.
  EXPECT_EQ(log.Count(LogType::Warning), 2);
  Run(1);
  EXPECT_TRUE(a.IsActive());
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_FLOAT_EQ(value, 0);
  s.Play();
  EXPECT_TRUE(a.IsPlaying());
  Run(0.5f);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_FALSE(a.IsActive());
}

TEST_F(SequenceTest, ANestedTweenWhoseTargetGoesStopsWhileTheSequencePlaysOn) {
  GameObject* doomed = GameObject::Create("doomed");
  Tween move = Tweens::MoveAxis(doomed->transform(), Axis::X, 5, 0.5f).WhenKilled(Note("move.kill"));
  Tween other = Tweens::MoveAxis(transform, Axis::Y, 5, 0.5f).WhenKilled(Note("other.kill"));
  Sequence s = Tweens::NewSequence().Then(move).With(other).Then(Item("after", 1, 0.25f));
  Step();
  // Killing by target does reach a nested tween, unlike Kill on its own handle in the test above.
  EXPECT_EQ(Tweens::Kill(transform), 1);
  engine::Destroy(doomed);
  Run(1);
  // Destroyed at the end of the second frame; its tween is killed in the third.
  EXPECT_EQ(trace, (Trace{"other.kill@0.125", "move.kill@0.375", "after+@0.500", "after-@0.750"}));
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, WhatCannotJoinASequenceIsRefusedWithAnError) {
  Tween running = Item("running", 1, 1);
  Sequence other = Tweens::NewSequence().Then(Item("inner", 1, 1));
  // One frame starts both "running" and "other", which makes them unfit for the calls below.
  Step();
  Sequence s = Tweens::NewSequence();
  s.Then(running);                                   // started
  s.Then(Item("endless", 1, 1).WithLoops(-1));       // endless
  s.Then(s);                                         // itself
  s.WithLoops(2, LoopMode::Incremental);             // incremental sequence
  other.Then(Item("late", 1, 1));                    // sequence started
  // This placement is accepted and logs nothing, but it makes the next two calls fail.
  Sequence outer = Tweens::NewSequence().Then(s);
  s.Then(Item("nested", 1, 1));                      // inside another sequence
  outer.Then(s);                                     // already placed
  EXPECT_EQ(log.Count(LogType::Error), 7);
  // Refused items add no time: "s" stayed empty, and so "outer" did too.
  EXPECT_FLOAT_EQ(outer.duration(), 0);
}

}  // namespace
