/*
 * Moves a tween along its own timeline. Advance adds a step to the position and calls Goto, which
 * limits the time to the span and plays forward or backward; both ways use Locate to find the pass
 * and Progress to ease it, and leave showing the value to the virtual Render. Callbacks may call
 * back into the tween, so Busy counts the steps under way, and a restart or completion asked for
 * meanwhile is only noted until Settle carries it out. A callback may also kill the tween, which
 * is why PlayForward keeps checking halted().
 */
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/exception_boundary.h"
#include "engine/tween/sequence_core.h"
#include "engine/tween/tween_system.h"

namespace engine::tween_detail {

TweenCore::TweenCore(double duration) { timing.duration = duration; }

TweenCore::~TweenCore() = default;

void TweenCore::Fire(const Callback& callback) {
  if (!callback) return;
  const Callback keep = callback;
  CallGuarded([&] { (*keep)(); });
}

bool TweenCore::halted() const {
  for (const TweenCore* t = this; t; t = t->parent_) {
    if (t->killed_) return true;
  }
  return false;
}

bool TweenCore::playing() const {
  for (const TweenCore* t = this; t; t = t->parent_) {
    if (t->killed_ || t->paused_) return false;
  }
  return true;
}

double TweenCore::span() const {
  if (timing.loops < 0) return std::numeric_limits<double>::infinity();
  return timing.delay + timing.duration * timing.loops;
}

// With delay 1, duration 2 and 3 loops, time 4.5 is 3.5 into the passes: loop 1, position 1.5.
// Time 3 lies on a boundary and belongs to the later pass, as loop 1, position 0. From time 7 on
// the answer is the end of loop 2, finished.
TweenCore::Spot TweenCore::Locate(double time) const {
  const double into = std::max(0.0, time - timing.delay);
  const double d = timing.duration;
  const int loops = timing.loops;
  // A pass of no length ends as it begins; endless ones of that kind play once.
  if (d <= 0) return {std::max(loops, 1) - 1, 0.0, true};
  if (loops > 0 && into >= d * loops) return {loops - 1, d, true};
  const double whole = std::floor(into / d);
  const auto loop = static_cast<std::int64_t>(whole);
  // Catches a division that rounds up to the loop count although the time was just short of the
  // end.
  if (loops > 0 && loop >= loops) return {loops - 1, d, true};
  return {loop, std::clamp(into - whole * d, 0.0, d), false};
}

double TweenCore::Progress(std::int64_t loop, double pos) const {
  double raw = timing.duration > 0 ? pos / timing.duration : 1.0;
  // Odd passes are mirrored before easing, so the way back retraces the same curve: a quarter into
  // loop 1 is eased as 0.75.
  if (timing.loopMode == LoopMode::Yoyo && loop % 2 == 1) raw = 1.0 - raw;
  return timing.ease == Ease::Linear ? raw : ApplyEase(timing.ease, static_cast<float>(raw));
}

void TweenCore::Goto(double time, bool fire) {
  if (halted()) return;
  Busy busy(*this);
  if (!TargetsAlive()) {
    KillNow();
    return;
  }
  time = std::min(std::max(0.0, time), span());
  const double from = position_;
  position_ = time;
  // The equal case lets a tween that has not shown anything yet do so without time passing, as
  // with Goto(0) and no delay.
  if (time > from || (time == from && !reached_)) {
    if (time >= timing.delay) PlayForward(from, time, fire);
  } else if (time < from) {
    PlayBackward(time);
  }
}

void TweenCore::PlayForward(double from, double to, bool fire) {
  if (!startAnnounced_) {
    startAnnounced_ = true;
    if (fire) {
      Fire(callbacks.started);
      if (halted()) return;
    }
  }
  if (!captured_) {
    Capture();
    Resolve();
    captured_ = true;
  }
  const bool fresh = !reached_;
  const Spot at = fresh ? Spot{0, 0.0, false} : Locate(from);
  const Spot dest = Locate(to);
  reached_ = true;
  bool freshPass = fresh;
  // A long step finishes each pass it crosses: going from loop 0 into loop 2 renders the ends of
  // loops 0 and 1, reporting each when fire is set, before the render inside loop 2.
  for (std::int64_t loop = at.loop; loop < dest.loop; ++loop) {
    Render(loop, Progress(loop, timing.duration), fire, freshPass);
    if (halted()) return;
    if (fire) {
      Fire(callbacks.loopDone);
      if (halted()) return;
    }
    LoopBegins(loop + 1);
    if (halted()) return;
    freshPass = true;
  }
  Render(dest.loop, Progress(dest.loop, dest.pos), fire, freshPass);
  if (halted()) return;
  if (fire) {
    Fire(callbacks.updated);
    if (halted()) return;
  }
  // The last pass is not covered by the loop above, so its loopDone is fired here, ahead of
  // completed.
  if (dest.finished && !completed_) {
    completed_ = true;
    if (fire) {
      Fire(callbacks.loopDone);
      if (halted()) return;
      Fire(callbacks.completed);
    }
  }
}

void TweenCore::PlayBackward(double to) {
  completed_ = false;
  if (to <= timing.delay) {
    Rewind();
    // Rewind sets the position to 0, but the tween may stand inside its delay, and the next move
    // forward must count from there.
    position_ = to;
    return;
  }
  if (!reached_) return;
  const Spot dest = Locate(to);
  Render(dest.loop, Progress(dest.loop, dest.pos), false, false);
}

// captured_ stays set, so a replay uses the start values read the first time instead of reading
// them again.
void TweenCore::Rewind() {
  Busy busy(*this);
  if (reached_ && !halted()) Render(0, Progress(0, 0.0), false, false);
  reached_ = false;
  startAnnounced_ = false;
  completed_ = false;
  position_ = 0;
}

void TweenCore::ChangeEnds(bool relative, bool inverted) {
  timing.relative = relative;
  timing.inverted = inverted;
  if (halted()) return;
  Busy busy(*this);
  if (!TargetsAlive()) return;
  // An inverted tween has to show its given value now, so the current one is captured early,
  // before Render overwrites it. Otherwise the capture waits for PlayForward.
  if (inverted && !captured_) {
    Capture();
    captured_ = true;
  }
  if (!captured_) return;
  Resolve();
  Render(0, Progress(0, 0.0), false, false);
}

void TweenCore::KillNow() {
  if (killed_) return;
  // Set before the children and the callback run, so a kill asked for from there returns at once
  // and killed fires a single time.
  killed_ = true;
  if (system_) system_->MarkDirty();
  KillChildren();
  Fire(callbacks.killed);
}

void TweenCore::Advance(double seconds) {
  if (killed_ || paused_ || parent_) return;
  Goto(position_ + seconds, true);
  Settle();
}

void TweenCore::Complete() {
  if (killed_) return;
  if (busy_ > 0) {
    pendingComplete_ = true;
    return;
  }
  CompleteNow();
  Settle();
}

void TweenCore::CompleteNow() {
  if (timing.loops < 0) {
    // An endless tween completes at the end of the loop it is in.
    const std::int64_t current = reached_ ? Locate(position_).loop : 0;
    // In loop 4 the count becomes 5, which makes span() finite for the Goto below.
    timing.loops = static_cast<int>(std::min<std::int64_t>(current + 1, std::numeric_limits<int>::max()));
  }
  Goto(span(), true);
}

void TweenCore::Kill(bool complete) {
  if (killed_) return;
  if (complete) {
    if (busy_ > 0) {
      pendingComplete_ = true;  // completing a free-standing tween ends in its kill
      return;
    }
    CompleteNow();
  }
  // Not deferred while a step is running: the step ends at its next halted() check.
  KillNow();
}

void TweenCore::Restart() {
  if (killed_) return;
  if (busy_ > 0) {
    pendingRestart_ = true;
    return;
  }
  Rewind();
  paused_ = false;
  Settle();
}

void TweenCore::Settle() {
  if (busy_ > 0 || parent_) return;
  // Each round runs user callbacks that may ask again; a bound keeps a ping-pong finite.
  for (int round = 0; round < 64 && !killed_ && (pendingRestart_ || pendingComplete_); ++round) {
    if (pendingRestart_) {
      pendingRestart_ = false;
      Rewind();
      paused_ = false;
    } else {
      pendingComplete_ = false;
      CompleteNow();
    }
  }
  // Completion ends a free-standing tween here. A restart requested by the completed callback has
  // cleared completed_ by now, so that tween lives on.
  if (completed_ && !killed_) KillNow();
}

}  // namespace engine::tween_detail
