/*
 * Runs a state machine over timed clips: a frame's Update moves the playback position, reports the
 * events it passed, and then lets at most one transition change the state. Advance leaves its
 * findings in clipFinished_ and endedThisStep_, which Applies reads afterwards, so advancing has
 * to come before the transition check. Enter is where a state begins, and it resets the position,
 * the event cursor and both flags together. Triggers and parameters are stored apart from the
 * states and survive a change of state.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/debug.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// Slack in seconds for rounding in summed frame times, so an end or event due at 1.0 still counts
// as reached at 0.9999995.
constexpr double kEpsilon = 1e-6;
}

void Animator::AddState(std::string name, AnimationClip clip) {
  // FireEventsUpTo walks the events with one cursor and stops at the first later one, so they must
  // be in time order; the stable sort keeps events of equal time in the order given.
  std::ranges::stable_sort(clip.events, {}, &AnimationEvent::time);
  // This copy has to come before the next line moves the name away.
  if (defaultState_.empty()) defaultState_ = name;
  states_[std::move(name)] = State{std::move(clip)};
}

void Animator::CheckState(const std::string& name, const char* role) const {
  if (!states_.count(name)) {
    throw std::invalid_argument(std::string("the animator on '") + (gameObject() ? gameObject()->name() : "") +
                                "' has no state '" + name + "' to use as " + role);
  }
}

void Animator::SetDefaultState(const std::string& name) {
  CheckState(name, "its default state");
  defaultState_ = name;
}

void Animator::AddTransition(AnimatorTransition transition) {
  // An empty source means any state, so there is no name to check. States must be added before the
  // transitions that name them.
  if (!transition.from.empty()) CheckState(transition.from, "a transition's source");
  CheckState(transition.to, "a transition's target");
  transitions_.push_back(std::move(transition));
}

void Animator::AddTrigger(const std::string& trigger, const std::string& state) {
  AnimatorTransition transition;
  transition.to = state;
  transition.trigger = trigger;
  AddTransition(std::move(transition));
}

void Animator::FireTrigger(const std::string& name) {
  const bool used = std::ranges::any_of(transitions_, [&](const AnimatorTransition& t) { return t.trigger == name; });
  if (!used) {
    Debug::LogWarning("The animator on '" + gameObject()->name() + "' has no transition on the trigger '" + name + "'");
  }
  // The trigger is stored even after the warning, so a transition added later can still consume
  // it.
  triggers_.insert(name);
}

bool Animator::GetBool(const std::string& name) const {
  const auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  const bool* value = std::get_if<bool>(&it->second);
  // A number counts as true when it is not zero, so an int of 3 reads as true.
  return value ? *value : NumberOf(name) != 0;
}

// The cast drops the fraction, so a float parameter of 2.7 reads as 2.
int Animator::GetInt(const std::string& name) const { return static_cast<int>(NumberOf(name)); }

float Animator::GetFloat(const std::string& name) const { return NumberOf(name); }

float Animator::NumberOf(const std::string& name) const {
  const auto it = parameters_.find(name);
  if (it == parameters_.end()) return 0;
  // A bool becomes 1 or 0 here, which lets numeric conditions test it too.
  return std::visit([](auto value) { return static_cast<float>(value); }, it->second);
}

const std::string& Animator::currentState() const { return current_.empty() ? defaultState_ : current_; }

void Animator::Enter(const std::string& name) {
  current_ = name;
  stateTime_ = 0;
  nextEvent_ = 0;
  clipFinished_ = false;
  endedThisStep_ = false;
}

void Animator::Update() {
  if (current_.empty()) {
    if (defaultState_.empty()) return;
    // The first step only enters the state; its events, even one at time 0, are reported from the
    // next Update on.
    Enter(defaultState_);
  } else {
    Advance(Time::deltaTime());
  }
  for (const AnimatorTransition& transition : transitions_) {
    if (!Applies(transition)) continue;
    if (!transition.trigger.empty()) triggers_.erase(transition.trigger);
    Enter(transition.to);
    // One transition per step: the remaining ones wait for the next Update, and their triggers
    // stay pending.
    break;
  }
}

void Animator::Advance(double seconds) {
  endedThisStep_ = false;
  if (clipFinished_) return;
  const AnimationClip& clip = states_.at(current_).clip;
  const std::string state = current_;
  double time = stateTime_ + seconds;
  // The length test keeps the loop below from running forever on a clip of length 0; such a clip
  // ends once, like one that does not loop.
  if (clip.loop && clip.length > 0) {
    // A long frame can pass several ends. With length 1, position 0.9 and a step of 1.3, time is
    // 2.2: two full cycles are reported, and 0.2 is left for the events after the loop.
    while (time + kEpsilon >= clip.length) {
      FireEventsUpTo(clip.length);
      time -= clip.length;
      nextEvent_ = 0;
      endedThisStep_ = true;
      clipEnded_.Invoke(state);
    }
  } else if (time + kEpsilon >= clip.length) {
    // Firing up to the length rather than to `time` leaves out events placed beyond the clip's
    // end, and reports the last ones before clipEnded.
    FireEventsUpTo(clip.length);
    stateTime_ = std::max(0.0f, clip.length);
    clipFinished_ = true;
    endedThisStep_ = true;
    clipEnded_.Invoke(state);
    return;
  }
  FireEventsUpTo(time);
  stateTime_ = time;
}

void Animator::FireEventsUpTo(double time) {
  const auto& events = states_.at(current_).clip.events;
  while (nextEvent_ < events.size() && events[nextEvent_].time <= time + kEpsilon) {
    // The cursor moves on before the handlers run, so the event already counts as reported during
    // the call.
    clipEvent_.Invoke(events[nextEvent_++].name);
  }
}

bool Animator::Applies(const AnimatorTransition& transition) const {
  if (!transition.from.empty() && transition.from != current_) return false;
  // Without this, an untriggered any-state transition would restart its own target on each step
  // while its conditions hold.
  if (transition.from.empty() && transition.to == current_ && transition.trigger.empty()) return false;
  if (!transition.trigger.empty() && !triggers_.count(transition.trigger)) return false;
  // A looping clip satisfies this only in the step in which a cycle ends. A finished clip goes on
  // satisfying it, so the transition can still wait for a trigger or condition.
  if (transition.atClipEnd && !endedThisStep_ && !clipFinished_) return false;
  return std::ranges::all_of(transition.conditions, [this](const AnimatorCondition& c) { return Holds(c); });
}

bool Animator::Holds(const AnimatorCondition& condition) const {
  // A parameter that was never set reads as 0, so Less with threshold 1 holds for it.
  const float value = NumberOf(condition.parameter);
  switch (condition.mode) {
    case AnimatorConditionMode::IsTrue: return GetBool(condition.parameter);
    case AnimatorConditionMode::IsFalse: return !GetBool(condition.parameter);
    case AnimatorConditionMode::Greater: return value > condition.threshold;
    case AnimatorConditionMode::Less: return value < condition.threshold;
    case AnimatorConditionMode::Equals: return value == condition.threshold;
    case AnimatorConditionMode::NotEqual: return value != condition.threshold;
  }
  return false;
}

}  // namespace engine
