/*
 * Drives the animator frame by frame and compares its state, its state time and the events it
 * raises with hand-counted frames. The fixture registers a chest template with three states, a
 * trigger and a transition at the end of a clip; Watch records events under the number kept by
 * StepCounted. Two tests use the chest for timing, one on normal time and one on scaled time. The
 * others build animators by hand to check the order of transitions and the reporting of bad
 * set-ups.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include "tests/support/engine_fixture.h"

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorConditionMode;
using engine::AnimatorTransition;

namespace {

class AnimatorTest : public testing_support::EngineTest {
 protected:
  AnimatorTest() {
    engine::Template::Register("Chest", [] {
      auto* go = engine::GameObject::Create("Chest");
      auto* animator = go->AddComponent<Animator>();
      animator->AddState("Closed", AnimationClip{"ChestIdle", 1.0f, true, {}});
      // The events are listed out of time order on purpose: Unlock at 0 s must still come before
      // Creak at 0.25 s.
      animator->AddState("Opening", AnimationClip{"ChestOpen", 0.5f, false, {{0.25f, "Creak"}, {0.0f, "Unlock"}}});
      animator->AddState("Open", AnimationClip{"ChestOpenIdle", 1.0f, true, {}});
      // The target state has to be added before this call, since naming an unknown state throws.
      animator->AddTrigger("Open", "Opening");
      animator->AddTransition({.from = "Opening", .to = "Open", .atClipEnd = true});
      return go;
    });
  }

  // Records "<frame>:<what>" for every event the animator reports.
  void Watch(Animator* animator) {
    // Handles are stored in the fixture because a handler is dropped together with its handle.
    subscriptions.push_back(animator->clipEvent().Subscribe(
        [this](const std::string& name) { seen.push_back(std::to_string(frame) + ":" + name); }));
    subscriptions.push_back(animator->clipEnded().Subscribe(
        [this](const std::string& state) { seen.push_back(std::to_string(frame) + ":end " + state); }));
  }
  void StepCounted(int frames) {
    for (int i = 0; i < frames; ++i) {
      // Counted before the step, so an event raised during the step is recorded under that frame's
      // number.
      ++frame;
      Step();
    }
  }

  // Only StepCounted advances this; frames run with a plain Step are not counted.
  int frame = 0;
  std::vector<std::string> seen;
  std::vector<engine::Subscription> subscriptions;
};

TEST_F(AnimatorTest, ATriggerRunsItsClipAndTheClipEndFiresOnTheFrameItsLengthIsReached) {
  auto* chest = engine::Instantiate<Animator>(engine::Template("Chest"));
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->currentState(), "Closed");
  Watch(chest);
  StepCounted(1);
  EXPECT_TRUE(chest->IsInState("Closed"));

  chest->FireTrigger("Open");
  EXPECT_TRUE(chest->IsTriggerPending("Open"));
  StepCounted(1);  // frame 2: the transition; Opening starts at 0
  EXPECT_EQ(chest->currentState(), "Opening");
  EXPECT_FALSE(chest->IsTriggerPending("Open"));
  EXPECT_FLOAT_EQ(chest->stateTime(), 0);

  // 0.5 s at 1/60 s a frame is 30 frames of play: frames 3 to 32.
  StepCounted(29);
  // Frames 3 to 31 make 29/60 s, about 0.483 s, which is still short of the clip's 0.5 s.
  EXPECT_EQ(chest->currentState(), "Opening");
  StepCounted(1);
  EXPECT_EQ(chest->currentState(), "Open");
  // Opening starts at 0 on frame 2 and first advances on frame 3, where the event at 0 s fires.
  // Creak at 0.25 s needs 15 frames of play, 3 to 17, and the end needs 30, which gives frame 32.
  EXPECT_EQ(seen, (std::vector<std::string>{"3:Unlock", "17:Creak", "32:end Opening"}));
}

TEST_F(AnimatorTest, TheTimelineRunsOnScaledTimeAndLoopingClipsEndEveryCycle) {
  auto* chest = engine::Instantiate<Animator>(engine::Template("Chest"));
  Watch(chest);
  StepCounted(1);
  engine::Time::SetTimeScale(0);
  // With a scale of 0 the state time stays at 0 for 300 frames, so frame 301 ends where frame 1
  // did.
  StepCounted(300);
  EXPECT_FLOAT_EQ(chest->stateTime(), 0);
  engine::Time::SetTimeScale(2);
  driver.SetDeltaTime(0.25f);
  StepCounted(5);  // 2.5 s of the looping one-second idle clip
  // Each frame now plays 0.25 s times 2, or 0.5 s. The time reaches 1.0 on frame 303 and 2.0 on
  // frame 305, and frame 306 leaves 0.5 s of the third cycle.
  EXPECT_EQ(seen, (std::vector<std::string>{"303:end Closed", "305:end Closed"}));
  EXPECT_NEAR(chest->stateTime(), 0.5f, 1e-5f);
  EXPECT_EQ(chest->currentState(), "Closed");
}

TEST_F(AnimatorTest, ParametersDecideTransitionsInTheOrderTheyWereAdded) {
  auto* animator = engine::GameObject::Create("Customer")->AddComponent<Animator>();
  for (const char* state : {"Idle", "Walk", "Run", "Happy", "Dead"}) animator->AddState(state, {state, 1.0f, true, {}});
  // Without a from state the transition applies whatever the current state is, which is how Run
  // reaches Dead below.
  animator->AddTransition({.to = "Dead", .conditions = {{"dead", AnimatorConditionMode::IsTrue}}});
  // Added before the Walk transition because a speed of 5 satisfies both conditions, and the first
  // one added wins.
  animator->AddTransition({.from = "Idle", .to = "Run", .conditions = {{"speed", AnimatorConditionMode::Greater, 2}}});
  animator->AddTransition({.from = "Idle", .to = "Walk", .conditions = {{"speed", AnimatorConditionMode::Greater, 0.1f}}});
  animator->AddTransition({.from = "Walk", .to = "Idle", .conditions = {{"speed", AnimatorConditionMode::Less, 0.1f}}});
  animator->AddTransition({.from = "Idle", .to = "Happy", .conditions = {{"mood", AnimatorConditionMode::Equals, 3}}});
  animator->AddTransition({.from = "Happy", .to = "Idle", .conditions = {{"mood", AnimatorConditionMode::NotEqual, 3}}});

  // The cases run in sequence on one animator, so each starts from the state the previous one
  // left.
  struct Case {
    std::function<void()> change;
    const char* state;
  };
  const Case cases[] = {
      {[] {}, "Idle"},
      {[&] { animator->SetFloat("speed", 0.5f); }, "Walk"},
      {[&] { animator->SetFloat("speed", 0.0f); }, "Idle"},
      {[&] { animator->SetFloat("speed", 5.0f); }, "Run"},
      {[&] { animator->SetFloat("speed", 0.0f); }, "Run"},  // no way back from Run
      {[&] { animator->SetBool("dead", true); }, "Dead"},
      {[&] { animator->SetBool("dead", false); }, "Dead"},
  };
  for (const Case& c : cases) {
    c.change();
    // Two frames per case: the state must be reached and then still hold.
    Step(2);
    EXPECT_EQ(animator->currentState(), c.state);
  }

  // A second animator is needed for the mood transitions, since the first has ended in Dead and
  // nothing leads out of it.
  auto* other = engine::GameObject::Create("Other")->AddComponent<Animator>();
  for (const char* state : {"Idle", "Happy"}) other->AddState(state, {state, 1.0f, true, {}});
  other->AddTransition({.from = "Idle", .to = "Happy", .conditions = {{"mood", AnimatorConditionMode::Equals, 3}}});
  other->AddTransition({.from = "Happy", .to = "Idle", .conditions = {{"mood", AnimatorConditionMode::NotEqual, 3}}});
  other->SetInt("mood", 3);
  Step(2);
  EXPECT_EQ(other->currentState(), "Happy");
  EXPECT_EQ(other->GetInt("mood"), 3);
  other->SetInt("mood", 1);
  Step();
  EXPECT_EQ(other->currentState(), "Idle");
}

TEST_F(AnimatorTest, MistakesInTheSetUpAreReported) {
  auto* animator = engine::GameObject::Create("Broken")->AddComponent<Animator>();
  // With no states added the current state is an empty name, and a frame must still run.
  EXPECT_EQ(animator->currentState(), "");
  Step();
  animator->AddState("Idle", {"Idle", 1, true, {}});
  EXPECT_THROW(animator->AddTrigger("Go", "Nowhere"), std::invalid_argument);
  EXPECT_THROW(animator->AddTransition({.from = "Nowhere", .to = "Idle"}), std::invalid_argument);
  EXPECT_THROW(animator->SetDefaultState("Nowhere"), std::invalid_argument);
  animator->FireTrigger("Jump");
  // An unused trigger name is only warned about, whereas the unknown state names above throw.
  EXPECT_EQ(log.Count(engine::LogType::Warning, "no transition on the trigger 'Jump'"), 1);
  animator->ClearTrigger("Jump");
  EXPECT_FALSE(animator->IsTriggerPending("Jump"));
}

}  // namespace
