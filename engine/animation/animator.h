#pragma once

#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace engine {

enum class AnimatorConditionMode { IsTrue, IsFalse, Greater, Less, Equals, NotEqual };

// A test of one parameter: bools (and triggers) with IsTrue/IsFalse, numbers against `threshold`.
struct AnimatorCondition {
  std::string parameter{};
  AnimatorConditionMode mode = AnimatorConditionMode::IsTrue;
  float threshold = 0;
};

// A way from one state to another. It is taken when its trigger (if any) is set, every
// condition holds and, with `atClipEnd`, the source state's clip has played to its end. An
// empty `from` leaves any state; it re-enters `to` itself only on a trigger. Taking a
// transition consumes its trigger.
struct AnimatorTransition {
  std::string from{};
  std::string to{};
  std::string trigger{};
  std::vector<AnimatorCondition> conditions{};
  bool atClipEnd = false;
};

// Plays the states a template gives it, one at a time, on scaled time in its Update. Each step
// first advances the current state's clip (reporting its events and, at the end, clipEnded),
// then takes the first transition, in the order added, that applies; the new state starts at
// time 0 and advances from the next frame. Until told otherwise the first state added is the
// default state, entered on the first step.
class Animator : public Behaviour {
 public:
  // Adds or replaces a state; its clip's events are sorted by time.
  void AddState(std::string name, AnimationClip clip);
  // Both throw std::invalid_argument for a state that was not added (an empty `from` means
  // any state).
  void SetDefaultState(const std::string& name);
  void AddTransition(AnimatorTransition transition);
  // A transition from any state to `state` on `trigger`.
  void AddTrigger(const std::string& trigger, const std::string& state);

  // A fired trigger stays pending until a transition consumes it or it is cleared; one that
  // no transition uses logs a warning (and stays pending all the same).
  void FireTrigger(const std::string& name);
  void ClearTrigger(const std::string& name) { triggers_.erase(name); }
  bool IsTriggerPending(const std::string& name) const { return triggers_.count(name) > 0; }
  // Parameters for the conditions. An unset one reads as false or 0; a number read as a bool
  // is true when not 0, and a bool read as a number is 0 or 1.
  void SetBool(const std::string& name, bool value) { parameters_[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetInt(const std::string& name, int value) { parameters_[name] = value; }
  int GetInt(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { parameters_[name] = value; }
  float GetFloat(const std::string& name) const;

  // The current state's name (the default one before the first step); empty without states.
  const std::string& currentState() const;
  bool IsInState(const std::string& name) const { return currentState() == name; }
  // Seconds into the current state's clip.
  float stateTime() const { return static_cast<float>(stateTime_); }

  // A clip event's name as playback passes it.
  Event<const std::string&>& clipEvent() { return clipEvent_; }
  // The state whose clip reached its end (every cycle for a looping clip).
  Event<const std::string&>& clipEnded() { return clipEnded_; }

  void Update() override;

 private:
  struct State {
    AnimationClip clip;
  };
  using Parameter = std::variant<bool, int, float>;

  void Enter(const std::string& name);
  void Advance(double seconds);
  void FireEventsUpTo(double time);
  bool Applies(const AnimatorTransition& transition) const;
  bool Holds(const AnimatorCondition& condition) const;
  float NumberOf(const std::string& name) const;
  void CheckState(const std::string& name, const char* role) const;

  std::map<std::string, State> states_;
  std::string defaultState_;
  std::vector<AnimatorTransition> transitions_;
  std::map<std::string, Parameter> parameters_;
  std::set<std::string> triggers_;
  std::string current_;
  double stateTime_ = 0;
  std::size_t nextEvent_ = 0;
  bool clipFinished_ = false;  // a clip that does not loop has played to its end
  bool endedThisStep_ = false;
  Event<const std::string&> clipEvent_;
  Event<const std::string&> clipEnded_;
};

}  // namespace engine
