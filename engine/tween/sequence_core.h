#pragma once

#include <memory>
#include <vector>

#include "engine/tween/tween_core.h"

namespace engine::tween_detail {

// A timeline of tweens and callbacks placed at times. Its playhead moves the tweens in the
// order of their start times (the reverse on the way back), and stops at each callback on
// the way forward so that a callback runs after what comes before it.
class SequenceCore final : public TweenCore {
 public:
  // An empty timeline, eased linearly unless told.
  SequenceCore();

  bool isSequence() const override { return true; }

  // Why a change is refused is logged; these return false then. CanChange refuses once the
  // sequence started, was killed or sits in another one; Accepts refuses a tween that is
  // halted, started, endless, already placed, or this sequence itself.
  bool CanChange() const;
  bool Accepts(const TweenCore& tween) const;
  // Places a tween at `at` seconds (finite, zero or more) on the timeline.
  bool Place(const std::shared_ptr<TweenCore>& tween, double at);
  // Moves everything placed so far later by the tween's span and places it at the start.
  bool PlaceFirst(const std::shared_ptr<TweenCore>& tween);
  // A callback at `at` seconds, run on the way forward after what starts before it.
  bool Cue(double at, Callback call);
  // Adds `seconds` (finite, zero or more) of nothing at the end.
  bool Extend(double seconds);

  // The timeline's length, and where the last thing placed starts (what Join lines up with).
  double end() const { return end_; }
  double lastStart() const { return lastStart_; }
  // Kills the nested tweens that target `key` (at any depth); returns how many.
  int KillNested(const void* key);

 protected:
  void Render(std::int64_t loop, double progress, bool fire, bool fresh) override;
  void LoopBegins(std::int64_t loop) override;
  void KillChildren() override;

 private:
  struct Child {
    double start;
    std::int64_t order;
    std::shared_ptr<TweenCore> tween;
  };
  struct CueItem {
    double time;
    std::int64_t order;
    Callback call;
  };

  void Adopt(const std::shared_ptr<TweenCore>& tween, double at, std::int64_t order);
  void Grow(double until);
  void MoveTo(double head, bool fire, bool fresh);
  void MoveChildren(double time, bool fire, bool forward, std::int64_t beforeOrder);

  std::vector<Child> children_;
  std::vector<CueItem> cues_;
  double end_ = 0;
  double lastStart_ = 0;
  double playhead_ = 0;
  std::int64_t nextOrder_ = 0;
  std::int64_t firstOrder_ = 0;
};

}  // namespace engine::tween_detail
