/*
 * Tests how running tweens are controlled: killing, completing, pausing, restarting, losing their
 * target, and being changed from inside callbacks. Most tests use a watched move whose callbacks
 * write to the trace, so the order of start, loop, complete and kill can be compared together with
 * the time. Tweens take their turn within a frame in the order they were made, and several tests
 * depend on this. A frame lasts 0.125 seconds, so the watched move advances one unit per frame.
 */
#include <stdexcept>
#include <string>

#include "tests/engine/tween/tween_fixture.h"

using engine::Axis;
using engine::Ease;
using engine::GameObject;
using engine::LogType;
using engine::LoopMode;
using engine::Tween;
using engine::Tweens;

namespace {

using Trace = std::vector<std::string>;

class TweenControlTest : public TweenTest {
 protected:
  // A one-second linear move along X to 8 that notes its callbacks.
  Tween Watched(const std::string& name, engine::Transform* t = nullptr) {
    // Without a transform argument the fixture's own transform is moved.
    return Tweens::MoveAxis(t ? t : transform, Axis::X, 8, 1)
        .WithEase(Ease::Linear)
        .WhenStarted(Note(name + ".start"))
        .WhenLoopDone(Note(name + ".loop"))
        .WhenCompleted(Note(name + ".complete"))
        .WhenKilled(Note(name + ".kill"));
  }
};

TEST_F(TweenControlTest, CallbacksRunInOrderAndUpdateRunsEveryFrame) {
  int updates = 0;
  Watched("t").WhenUpdated([&] { ++updates; });
  Run(2);
  // The kill callback also runs after a normal end, as the last of the four.
  EXPECT_EQ(trace, (Trace{"t.start@0.125", "t.loop@1.000", "t.complete@1.000", "t.kill@1.000"}));
  // One second holds 8 frames of 0.125. The rest of the two-second run adds no updates.
  EXPECT_EQ(updates, 8);
}

TEST_F(TweenControlTest, KillStopsWhereItIsWithoutCompleting) {
  Tween t = Watched("t");
  Run(0.5f);
  t.Kill();
  Run(1);
  EXPECT_EQ(trace, (Trace{"t.start@0.125", "t.kill@0.500"}));
  EXPECT_FLOAT_EQ(transform->position().x, 4);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenControlTest, CompleteAndKillWithCompleteJumpToTheEndAndRunOnComplete) {
  for (bool viaKill : {false, true}) {
    SCOPED_TRACE(viaKill ? "Kill(true)" : "Complete()");
    trace.clear();
    transform->SetPosition({0, 0, 0});
    Tween t = Watched("t");
    Run(0.25f);
    // Drops the start note, so the trace holds what the call below causes.
    trace.clear();
    viaKill ? t.Kill(true) : t.Complete();
    // The clock runs on between the two passes, so the time is read instead of written out.
    EXPECT_EQ(trace, (Trace{"t.loop" + Now(), "t.complete" + Now(), "t.kill" + Now()}));
    EXPECT_FLOAT_EQ(transform->position().x, 8);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenControlTest, CompletingAnEndlessTweenEndsTheLoopItIsIn) {
  Tween t = Watched("t").WithLoops(-1, LoopMode::Incremental);
  Run(2.5f);
  t.Complete();
  // At 2.5 seconds the third loop is running. Each loop adds 8, so that loop ends at 3 * 8 = 24.
  EXPECT_FLOAT_EQ(transform->position().x, 24);
  EXPECT_EQ(trace.back(), "t.kill@2.500");
  EXPECT_EQ(trace[trace.size() - 2], "t.complete@2.500");
}

TEST_F(TweenControlTest, KillByTargetTakesOnlyThatTargetsTweens) {
  GameObject* other = GameObject::Create("other");
  struct Counter : engine::Behaviour {
    int shown = 0;
  };
  auto* counter = object->AddComponent<Counter>();
  Tween onTransform = Watched("a");
  Tween onOther = Watched("b", other->transform());
  Tween onComponent = Tweens::Value([&] { return counter->shown; }, [&](int v) { counter->shown = v; }, 100, 1)
                          .WithTarget(counter)
                          .WhenKilled(Note("c.kill"));
  Run(0.25f);
  trace.clear();

  EXPECT_EQ(Tweens::Kill(counter), 1);
  // The transform on the same game object keeps its tween: a component stands for itself alone.
  EXPECT_EQ(trace, (Trace{"c.kill@0.250"}));
  EXPECT_TRUE(onTransform.IsActive());

  EXPECT_EQ(Tweens::Kill(object), 1);  // the game object takes its transform's tweens along
  EXPECT_FALSE(onTransform.IsActive());
  EXPECT_TRUE(onOther.IsActive());

  EXPECT_EQ(Tweens::Kill(other->transform(), true), 1);
  // Passing true completes the tween first, so it jumps to 8 and notes its loop and completion.
  EXPECT_FLOAT_EQ(other->transform()->position().x, 8);
  EXPECT_EQ(trace, (Trace{"c.kill@0.250", "a.kill@0.250", "b.loop@0.250", "b.complete@0.250", "b.kill@0.250"}));
  // Both tweens that belonged to this object are already gone.
  EXPECT_EQ(Tweens::Kill(object), 0);
}

TEST_F(TweenControlTest, KillAllRunsOnCompleteOnlyWhenAskedTo) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "complete" : "plain");
    trace.clear();
    Watched("a");
    Watched("b", GameObject::Create("other")->transform());
    // Lets both tweens start, so their start notes are cleared below and do not mix with the
    // result.
    Step();
    trace.clear();
    EXPECT_EQ(Tweens::KillAll(complete), 2);
    const std::string at = Now();
    if (complete) {
      // The first tween finishes all its callbacks before the second is touched.
      EXPECT_EQ(trace, (Trace{"a.loop" + at, "a.complete" + at, "a.kill" + at, "b.loop" + at, "b.complete" + at,
                              "b.kill" + at}));
    } else {
      EXPECT_EQ(trace, (Trace{"a.kill" + at, "b.kill" + at}));
    }
    EXPECT_EQ(Tweens::system().activeCount(), 0u);
  }
}

TEST_F(TweenControlTest, ADestroyedTargetKillsItsTweensWithoutCompleting) {
  struct Owner : engine::Behaviour {
    float value = 0;
  };
  auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
  Tween move = Watched("move");
  Tween value = Tweens::Value([owner] { return owner->value; }, [owner](float v) { owner->value = v; }, 1.0f, 1)
                    .WithTarget(owner)
                    .WhenKilled(Note("value.kill"))
                    .WhenCompleted(Note("value.complete"));
  Run(0.25f);
  engine::Destroy(object);
  engine::Destroy(owner->gameObject());
  Step();  // the objects go at the end of this frame
  trace.clear();
  Step();
  // The objects go at the end of the frame at 0.375, and the next frame, at 0.500, finds them
  // gone. No completion is noted.
  EXPECT_EQ(trace, (Trace{"move.kill@0.500", "value.kill@0.500"}));
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(value.IsActive());
}

TEST_F(TweenControlTest, AnObjectDestroyedAtOnceByACallbackIsNotWrittenAgain) {
  int writes = 0;
  GameObject* doomed = GameObject::Create("doomed");
  engine::Transform* t = doomed->transform();
  // This tween was made first, so its setter destroys the object before the move below has its
  // turn in the same frame.
  Tweens::Value([] { return 0.0f; }, [&](float) { engine::DestroyImmediate(doomed); }, 1.0f, 1);
  Tween after = Tweens::MoveAxis(t, Axis::X, 1, 1).WhenUpdated([&] { ++writes; });
  Step();
  EXPECT_EQ(writes, 0);
  EXPECT_FALSE(after.IsActive());
}

TEST_F(TweenControlTest, CallbacksMayKillAndStartTweensInTheMiddleOfAStep) {
  engine::Transform* other = GameObject::Create("other")->transform();
  // Both handles are declared ahead of the callbacks, which refer to them and find them filled in
  // by the time the frames run.
  Tween later;
  Tween started;
  Tweens::Value([] { return 0.0f; }, [](float) {}, 1.0f, 0.25f).WhenUpdated([&] { later.Kill(); }).WhenCompleted([&] {
    started = Tweens::MoveAxis(other, Axis::X, 1, 0.25f).WithEase(Ease::Linear).WhenStarted(Note("started"));
  });
  later = Watched("later");
  Step();
  EXPECT_EQ(trace, (Trace{"later.kill@0.125"}));
  EXPECT_FLOAT_EQ(transform->position().x, 0);  // killed before its turn in the step
  // The quarter-second tween completes in this second frame and starts the new move. Its update
  // kills "later" again, which does nothing to a finished tween.
  Step();
  EXPECT_TRUE(started.IsActive());
  EXPECT_FLOAT_EQ(other->position().x, 0);  // made during this step: moves from the next one
  Step();
  EXPECT_EQ(trace.back(), "started@0.375");
  // One frame is half of the 0.25-second duration.
  EXPECT_FLOAT_EQ(other->position().x, 0.5f);
}

TEST_F(TweenControlTest, ATweenThatKillsOrCompletesItselfFromACallbackEndsCleanly) {
  // Declared before it is assigned, so that the callback can refer to the tween it belongs to.
  Tween self;
  self = Watched("kill").WhenUpdated([&] { self.Kill(); });
  Run(1);
  // The kill takes effect in the first update, so the rest of the run adds no loop or completion
  // note.
  EXPECT_EQ(trace, (Trace{"kill.start@0.125", "kill.kill@0.125"}));

  trace.clear();
  transform->SetPosition({0, 0, 0});
  self = Watched("complete").WhenUpdated([&] { self.Complete(); });
  Step();
  EXPECT_EQ(trace, (Trace{"complete.start" + Now(), "complete.loop" + Now(), "complete.complete" + Now(),
                          "complete.kill" + Now()}));
  EXPECT_FLOAT_EQ(transform->position().x, 8);

  trace.clear();
  Tween all = Watched("all").WhenUpdated([] { Tweens::KillAll(); });
  Watched("next", GameObject::Create("other")->transform());
  Step();
  // "next" is killed before its turn in this frame, so it has no start note.
  EXPECT_EQ(trace, (Trace{"all.start" + Now(), "all.kill" + Now(), "next.kill" + Now()}));
}

TEST_F(TweenControlTest, RestartingFromOnCompleteReplaysTheTween) {
  Tween t;
  int plays = 0;
  t = Tweens::MoveAxis(transform, Axis::X, 1, 0.5f).WhenCompleted([&] {
    // Restarting inside the completion callback keeps the tween alive. The third play does not
    // restart, so it ends after 3 * 0.5 = 1.5 seconds.
    if (++plays < 3) t.Restart();
  });
  Run(3);
  EXPECT_EQ(plays, 3);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenControlTest, PausePlayAndRestart) {
  Tween t = Watched("t").WithDelay(0.25f);
  Run(0.5f);
  // Half a second minus the 0.25 delay leaves a quarter of the way to 8.
  EXPECT_FLOAT_EQ(transform->position().x, 2);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  Run(1);
  EXPECT_FLOAT_EQ(transform->position().x, 2);
  t.Play();
  Step();
  EXPECT_FLOAT_EQ(transform->position().x, 3);
  t.Restart();
  EXPECT_FLOAT_EQ(transform->position().x, 0);  // the start values are written at once
  EXPECT_TRUE(t.IsPlaying());
  Run(0.25f);  // the delay again
  EXPECT_FLOAT_EQ(transform->position().x, 0);
  Run(1);
  // The restart comes at 0.5 + 1 + 0.125 = 1.625. The delay runs again until 1.875, and the move
  // ends one second later. The pause itself leaves no note.
  EXPECT_EQ(trace, (Trace{"t.start@0.250", "t.start@1.875", "t.loop@2.875", "t.complete@2.875", "t.kill@2.875"}));
}

TEST_F(TweenControlTest, HandlesToFinishedTweensReadInactiveAndDoNothing) {
  Tween none;
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(none.IsPlaying());
  EXPECT_EQ(none.duration(), 0);
  none.Pause();
  none.Complete();
  none.Kill(true);
  // Settings on an empty handle are ignored, so this callback must not run.
  none.WithEase(Ease::InBack).WithLoops(3).WhenCompleted([] { FAIL(); });

  Tween done = Watched("t");
  Run(1);
  trace.clear();
  // A finished tween cannot be brought back, not even by Restart.
  done.Restart();
  done.Complete();
  done.Kill(true);
  Run(1);
  EXPECT_TRUE(trace.empty());
  EXPECT_FLOAT_EQ(transform->position().x, 8);
}

TEST_F(TweenControlTest, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
  bool completed = false;
  Tweens::MoveAxis(transform, Axis::X, 1, 0.5f)
      .WhenUpdated([] { throw std::runtime_error("update went wrong"); })
      .WhenCompleted([&] { completed = true; });
  Run(0.5f);
  EXPECT_TRUE(completed);
  // Four frames fit in half a second, and each one logs the exception.
  EXPECT_EQ(log.Count(LogType::Exception, "update went wrong"), 4);
}

TEST_F(TweenControlTest, BadSettingsAreRefusedWithAnError) {
  EXPECT_FALSE(Tweens::Move(nullptr, {1, 0, 0}, 1).IsActive());
  EXPECT_FALSE(Tweens::Move(transform, {1, 0, 0}, -1).IsActive());
  EXPECT_FALSE(Tweens::Jump(transform, {1, 0, 0}, 1, 0, 1).IsActive());
  // A null target, a negative duration and a jump count of zero each give an error and an inactive
  // handle.
  EXPECT_EQ(log.Count(LogType::Error), 3);

  Tween t = Tweens::MoveAxis(transform, Axis::X, 1, 1).WithLoops(0).WithDelay(-1);
  // Two more errors, but here the bad settings are dropped and the tween itself stays.
  EXPECT_EQ(log.Count(LogType::Error), 5);
  Run(1);
  EXPECT_FALSE(t.IsActive());  // played once, without a delay

  Tween started = Tweens::MoveAxis(transform, Axis::X, 2, 1);
  Step();
  // These settings come too late, after the first frame, so each is refused with a warning.
  started.WithDelay(1).WithLoops(2).Relative();
  EXPECT_EQ(log.Count(LogType::Warning), 3);
  Run(1);
  EXPECT_FALSE(started.IsActive());
  // The move began at 1. Had the late Relative been taken, it would end at 1 + 2 = 3.
  EXPECT_FLOAT_EQ(transform->position().x, 2);
}

}  // namespace
