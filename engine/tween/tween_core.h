#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/ease.h"
#include "engine/tween/tween_options.h"
#include "engine/tween/tween_target.h"

namespace engine {
class TweenSystem;
}

namespace engine::tween_detail {

class SequenceCore;

// Shared so that a callback replaced while it runs stays alive until it returns.
using Callback = std::shared_ptr<const std::function<void()>>;

// A tween's timing settings, fixed once it starts.
struct Timing {
  double delay = 0;
  double duration = 0;  // of one loop
  int loops = 1;        // -1: endless
  LoopMode loopMode = LoopMode::Restart;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;
  bool relative = false;
  bool inverted = false;
};

// The optional callbacks, one per kind; null when not set.
struct Callbacks {
  Callback started, updated, loopDone, completed, killed;
};

// What every tween and sequence shares: a delay, then `loops` passes of `duration` seconds.
// The state at a moment is a function of the time alone (plus the values captured when the
// tween first started), so a sequence can move its tweens forward and back; callbacks run
// only on the way forward.
class TweenCore {
 public:
  // A tween of one loop of `duration` seconds (0 ends as it begins).
  explicit TweenCore(double duration);
  virtual ~TweenCore();
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  Timing timing;
  Callbacks callbacks;
  TweenTarget subject;  // what the tween animates
  TweenTarget target;   // an identity added with WithTarget

  // Control of a tween that is not inside a sequence. A request made while the tween is in
  // the middle of a step (from one of its own callbacks) waits for that step to end.
  // Advance moves on by `seconds` unless killed, paused or in a sequence; each call does
  // nothing on a killed tween, and a tween that reaches its end is killed.
  void Advance(double seconds);
  void Complete();
  void Kill(bool complete);
  void Restart();
  void SetPaused(bool paused) { paused_ = paused; }

  // Moves to `time` on the tween's own timeline, its delay included.
  // Clamped to [0, span()]; callbacks run only when `fire` and moving forward. A halted tween
  // ignores it, and one whose target is gone is killed instead.
  void Goto(double time, bool fire);
  // Back to before the start: the start values are written again and on-start runs anew.
  void Rewind();
  // Ends the tween and any it holds, then runs on-kill; a second call does nothing.
  void KillNow();
  // Relative and inverted change the ends; an inverted tween shows its given value at once.
  void ChangeEnds(bool relative, bool inverted);

  // Killed itself (see halted for a sequence's kill).
  bool killed() const { return killed_; }
  // Killed itself or inside a killed sequence.
  bool halted() const;
  // Running and not paused, nor inside a paused sequence.
  bool playing() const;
  // Paused itself; started once time moved (its delay counts); reached once its first value
  // was shown; position is the time on its own timeline, delay included.
  bool paused() const { return paused_; }
  bool started() const { return reached_ || position_ > 0; }
  bool reached() const { return reached_; }
  double position() const { return position_; }
  // Delay and every loop; infinite for endless loops.
  double span() const;
  // Whether what it animates and its WithTarget identity still exist, and whether `key` is
  // either of them (an object or its game object).
  bool TargetsAlive() const { return subject.alive() && target.alive(); }
  bool Targets(const void* key) const { return subject.Matches(key) || target.Matches(key); }

  // The sequence it was placed in (null when free), and the system that steps it; set by
  // SequenceCore and TweenSystem.
  SequenceCore* parent() const { return parent_; }
  void SetParent(SequenceCore* parent) { parent_ = parent; }
  TweenSystem* system() const { return system_; }
  void SetSystem(TweenSystem* system) { system_ = system; }

  // True for SequenceCore, which rejects the settings that only a tween has.
  virtual bool isSequence() const { return false; }

 protected:
  // Reads the animated value, once, when the tween first starts.
  virtual void Capture() {}
  // Works out the start and end from the captured value, the given one and the flags.
  virtual void Resolve() {}
  // Shows `progress` (eased, yoyo applied) of pass `loop`. `fresh` is true when the pass
  // begins with this call, so what sits at its very start is due too.
  virtual void Render(std::int64_t loop, double progress, bool fire, bool fresh) = 0;
  // A new pass starts (incremental tweens move their ends); a sequence kills its children.
  virtual void LoopBegins(std::int64_t /*loop*/) {}
  virtual void KillChildren() {}
  // Runs a callback, if set, inside the exception boundary (a throw is logged).
  static void Fire(const Callback& callback);

 private:
  struct Spot {
    std::int64_t loop;
    double pos;
    bool finished;
  };
  struct Busy {
    explicit Busy(TweenCore& core) : core(core) { ++core.busy_; }
    ~Busy() { --core.busy_; }
    TweenCore& core;
  };

  Spot Locate(double time) const;
  double Progress(std::int64_t loop, double pos) const;
  void PlayForward(double from, double to, bool fire);
  void PlayBackward(double to);
  void CompleteNow();
  void Settle();

  double position_ = 0;
  int busy_ = 0;
  bool captured_ = false;
  bool reached_ = false;
  bool startAnnounced_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool paused_ = false;
  bool pendingComplete_ = false;
  bool pendingRestart_ = false;
  SequenceCore* parent_ = nullptr;
  TweenSystem* system_ = nullptr;
};

}  // namespace engine::tween_detail
