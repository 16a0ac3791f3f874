#pragma once

#include <functional>
#include <memory>

#include "engine/tween/ease.h"
#include "engine/tween/tween_options.h"
#include "engine/tween/tween_target.h"

namespace engine {

namespace tween_detail {
class TweenCore;
struct Callbacks;
}  // namespace tween_detail

class Sequence;

// A handle to a tween or a sequence. It does not keep the tween alive: once the tween has
// finished or was killed the handle reads as inactive and every call on it does nothing. A
// tween inside a sequence plays on the sequence's time and is controlled through it.
class TweenHandle {
 public:
  // An empty handle is inactive; Tweens and Sequence make the others.
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<tween_detail::TweenCore> core) : core_(std::move(core)) {}

  // False once the tween finished, was killed (or its sequence was), or lost its target.
  bool IsActive() const;
  // Active and not paused (nor inside a paused sequence); true while waiting out a delay.
  bool IsPlaying() const;
  // Holds the tween where it is, or lets it go on. These controls, like Restart, Complete and
  // Kill, log a warning and do nothing on a tween inside a sequence.
  void Pause();
  void Play();
  // Back to the start values and the start of the delay, playing; asked from one of the
  // tween's own callbacks, it happens when that step ends.
  void Restart();
  // Jumps to the end, running the callbacks on the way, and ends the tween; an endless one
  // ends with the loop it is in.
  void Complete();
  // Ends the tween where it is; on-complete runs only when `complete` asks for the end first.
  void Kill(bool complete = false);
  // Seconds of one loop (for a sequence, its whole timeline); 0 when inactive.
  float duration() const;

 protected:
  enum CallbackSlot { kStarted, kUpdated, kLoopDone, kCompleted, kKilled };

  // The tween while it is active, else null.
  std::shared_ptr<tween_detail::TweenCore> Lock() const;

  // The setters behind TweenSettings; each does nothing on an inactive handle.
  void ChangeEase(Ease ease);
  void ChangeDelay(float seconds);
  void ChangeLoops(int count, LoopMode mode);
  void ChangeRelative(bool on);
  void ChangeInverted(bool on);
  void ChangeUnscaled(bool on);
  void ChangeTarget(TweenTarget target);
  void ChangeCallback(CallbackSlot slot, std::function<void()> callback);

 private:
  friend class Sequence;
  std::shared_ptr<tween_detail::TweenCore> Controllable(const char* action) const;

  std::weak_ptr<tween_detail::TweenCore> core_;
};

// The settings shared by tweens and sequences, chained: each returns the handle it was
// called on. Timing settings (delay, loops, relative, inverted) are taken before the tween
// starts and before it is placed in a sequence.
template <class Self>
class TweenSettings : public TweenHandle {
 public:
  using TweenHandle::TweenHandle;

  // OutQuad unless told; sequences play their timeline linearly unless told.
  Self& WithEase(Ease ease) {
    ChangeEase(ease);
    return self();
  }
  // Seconds before the tween starts; a negative or non-finite delay logs an error and is
  // ignored, and one set after the start or inside a sequence logs a warning.
  Self& WithDelay(float seconds) {
    ChangeDelay(seconds);
    return self();
  }
  // `count` plays in all (1 plays once), or -1 for endless; 0 or below -1, and Incremental on
  // a sequence, log an error and change nothing.
  Self& WithLoops(int count, LoopMode mode = LoopMode::Restart) {
    ChangeLoops(count, mode);
    return self();
  }
  // The given value is an offset from the start. This and Inverted log a warning and do
  // nothing on a sequence or on a tween that has started.
  Self& Relative(bool on = true) {
    ChangeRelative(on);
    return self();
  }
  // Plays from the given value to the current one, showing the given value at once.
  Self& Inverted(bool on = true) {
    ChangeInverted(on);
    return self();
  }
  // Runs on unscaled time, so a time scale of 0 does not hold it.
  Self& WithUnscaledTime(bool on = true) {
    ChangeUnscaled(on);
    return self();
  }
  // Adds an identity for Tweens::Kill(target); a scene object or shared asset given here is
  // also watched, and the tween is killed once it is gone.
  template <class T>
  Self& WithTarget(T* target) {
    ChangeTarget(TweenTarget::Of(target));
    return self();
  }
  template <class T>
  Self& WithTarget(const std::shared_ptr<T>& target) {
    ChangeTarget(TweenTarget::Of(target));
    return self();
  }

  // One callback of each kind; setting one again replaces it.
  Self& WhenStarted(std::function<void()> callback) { return On(kStarted, std::move(callback)); }
  Self& WhenUpdated(std::function<void()> callback) { return On(kUpdated, std::move(callback)); }
  Self& WhenLoopDone(std::function<void()> callback) { return On(kLoopDone, std::move(callback)); }
  Self& WhenCompleted(std::function<void()> callback) { return On(kCompleted, std::move(callback)); }
  // Runs whenever the tween ends: completed, killed, or its target gone.
  Self& WhenKilled(std::function<void()> callback) { return On(kKilled, std::move(callback)); }

 private:
  Self& self() { return static_cast<Self&>(*this); }
  Self& On(CallbackSlot slot, std::function<void()> callback) {
    ChangeCallback(slot, std::move(callback));
    return self();
  }
};

// A handle to one tween, as the Tweens shortcuts return it.
class Tween final : public TweenSettings<Tween> {
 public:
  using TweenSettings::TweenSettings;
};

}  // namespace engine
