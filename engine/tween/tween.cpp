/*
 * Turns calls on a handle into changes on the tween's core, which the handle holds only weakly.
 * Playback controls pass through Controllable, which refuses a tween inside a sequence; settings
 * pass through Lock, and some of them also through TimingOpen or EndsOpen. A refused change is
 * logged and leaves the core as it was, while a call on an inactive handle is dropped silently.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <string>

#include "engine/core/debug.h"
#include "engine/tween/tween_core.h"

namespace engine {

namespace {

// span() and Locate() are worked out from the delay and the loop count, so changing either midway
// would give the position already reached another meaning. started() is already true partway
// through the delay.
bool TimingOpen(const tween_detail::TweenCore& core, const char* setting) {
  if (core.parent()) {
    Debug::LogWarning(std::string("The ") + setting + " of a tween is fixed once it is inside a sequence");
    return false;
  }
  if (core.started()) {
    Debug::LogWarning(std::string("The ") + setting + " of a tween cannot change after it has started");
    return false;
  }
  return true;
}

// Tests reached() rather than started(), so the ends can still change while the tween waits out
// its delay.
bool EndsOpen(const tween_detail::TweenCore& core, const char* setting) {
  if (core.isSequence()) {
    Debug::LogWarning(std::string(setting) + " has no meaning for a sequence");
    return false;
  }
  if (core.reached()) {
    Debug::LogWarning(std::string("A tween cannot become ") + setting + " after it has started");
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<tween_detail::TweenCore> TweenHandle::Lock() const {
  auto core = core_.lock();
  // halted() also looks at the parents, so a tween inside a killed sequence reads as inactive too.
  // The returned pointer keeps the core alive for the length of the caller's work.
  return core && !core->halted() ? core : nullptr;
}

std::shared_ptr<tween_detail::TweenCore> TweenHandle::Controllable(const char* action) const {
  auto core = Lock();
  if (core && core->parent()) {
    Debug::LogWarning(std::string(action) + " has no effect on a tween inside a sequence; control the sequence");
    return nullptr;
  }
  return core;
}

bool TweenHandle::IsActive() const { return Lock() != nullptr; }

bool TweenHandle::IsPlaying() const {
  const auto core = Lock();
  return core && core->playing();
}

void TweenHandle::Pause() {
  if (auto core = Controllable("Pause")) core->SetPaused(true);
}

void TweenHandle::Play() {
  if (auto core = Controllable("Play")) core->SetPaused(false);
}

void TweenHandle::Restart() {
  if (auto core = Controllable("Restart")) core->Restart();
}

void TweenHandle::Complete() {
  if (auto core = Controllable("Complete")) core->Complete();
}

void TweenHandle::Kill(bool complete) {
  if (auto core = Controllable("Kill")) core->Kill(complete);
}

float TweenHandle::duration() const {
  const auto core = Lock();
  return core ? static_cast<float>(core->timing.duration) : 0.0f;
}

// Open at any time: progress is worked out anew from the time at each render, so a running tween
// goes on along the new curve from its next step, possibly with a jump.
void TweenHandle::ChangeEase(Ease ease) {
  if (auto core = Lock()) core->timing.ease = ease;
}

void TweenHandle::ChangeDelay(float seconds) {
  auto core = Lock();
  if (!core) return;
  // The isfinite test is needed for NaN as well, which would pass a plain comparison with 0.
  if (!std::isfinite(seconds) || seconds < 0) {
    Debug::LogError("A tween's delay is a finite number of seconds, zero or more");
    return;
  }
  if (TimingOpen(*core, "delay")) core->timing.delay = seconds;
}

void TweenHandle::ChangeLoops(int count, LoopMode mode) {
  auto core = Lock();
  if (!core) return;
  if (count == 0 || count < -1) {
    Debug::LogError("A tween plays one or more times, or -1 for endlessly; not " + std::to_string(count));
    return;
  }
  if (core->isSequence() && mode == LoopMode::Incremental) {
    Debug::LogError("A sequence loops by restarting or back and forth, not incrementally");
    return;
  }
  if (!TimingOpen(*core, "loop count")) return;
  core->timing.loops = count;
  core->timing.loopMode = mode;
}

void TweenHandle::ChangeRelative(bool on) {
  auto core = Lock();
  // The other flag is passed back unchanged, because ChangeEnds sets both and works out the ends
  // again from the pair.
  if (core && EndsOpen(*core, "relative")) core->ChangeEnds(on, core->timing.inverted);
}

void TweenHandle::ChangeInverted(bool on) {
  auto core = Lock();
  if (core && EndsOpen(*core, "inverted")) core->ChangeEnds(core->timing.relative, on);
}

void TweenHandle::ChangeUnscaled(bool on) {
  if (auto core = Lock()) core->timing.unscaled = on;
}

void TweenHandle::ChangeTarget(TweenTarget target) {
  if (auto core = Lock()) core->target = std::move(target);
}

void TweenHandle::ChangeCallback(CallbackSlot slot, std::function<void()> callback) {
  auto core = Lock();
  if (!core) return;
  // An empty function becomes a null pointer, which Fire skips, so setting an empty callback
  // removes the earlier one.
  tween_detail::Callback shared =
      callback ? std::make_shared<const std::function<void()>>(std::move(callback)) : nullptr;
  tween_detail::Callbacks& c = core->callbacks;
  switch (slot) {
    case kStarted: c.started = std::move(shared); break;
    case kUpdated: c.updated = std::move(shared); break;
    case kLoopDone: c.loopDone = std::move(shared); break;
    case kCompleted: c.completed = std::move(shared); break;
    case kKilled: c.killed = std::move(shared); break;
  }
}

}  // namespace engine
