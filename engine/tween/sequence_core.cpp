/*
 * Runs child tweens and callbacks on one timeline. Place, PlaceFirst, Cue and Extend work until
 * the sequence starts or is nested, and keep children_ and cues_ sorted and end_ up to date. In
 * playback Render turns progress into a time, and MoveTo takes the playhead there, stopping at
 * each callback it passes on the way forward while MoveChildren brings the children along. A
 * callback may halt the sequence, so halted() is checked before the playhead is moved on.
 */
#include "engine/tween/sequence_core.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/debug.h"
#include "engine/tween/tween_system.h"

namespace engine::tween_detail {

namespace {
// Times on a playhead computed as progress * length can miss a placed time by a rounding step.
constexpr double kTimeEpsilon = 1e-9;
// Passed as beforeOrder when no callback is about to run, so that no child is held back for one.
constexpr std::int64_t kNoOrderLimit = std::numeric_limits<std::int64_t>::max();

template <class Item>
void SortByTime(std::vector<Item>& items, double Item::*time) {
  std::stable_sort(items.begin(), items.end(), [time](const Item& a, const Item& b) {
    return a.*time < b.*time || (a.*time == b.*time && a.order < b.order);
  });
}
}  // namespace

// The length starts at 0 and rises through Grow as items are added. With linear easing as the
// default, the children play at their own pace.
SequenceCore::SequenceCore() : TweenCore(0) { timing.ease = Ease::Linear; }

bool SequenceCore::CanChange() const {
  if (halted()) return false;
  if (parent()) {
    Debug::LogError("A sequence cannot change once it is inside another sequence");
    return false;
  }
  if (started()) {
    Debug::LogError("A sequence cannot change once it has started");
    return false;
  }
  return true;
}

bool SequenceCore::Accepts(const TweenCore& tween) const {
  if (tween.halted()) {
    Debug::LogError("A finished or killed tween cannot be added to a sequence");
    return false;
  }
  for (const TweenCore* t = this; t; t = t->parent()) {
    if (t == &tween) {
      Debug::LogError("A sequence cannot contain itself");
      return false;
    }
  }
  if (tween.parent()) {
    Debug::LogError("The tween already belongs to a sequence");
    return false;
  }
  if (tween.started()) {
    Debug::LogError("A tween that has started cannot be added to a sequence");
    return false;
  }
  if (tween.timing.loops < 0) {
    Debug::LogError("An endlessly looping tween cannot be part of a sequence");
    return false;
  }
  return true;
}

void SequenceCore::Adopt(const std::shared_ptr<TweenCore>& tween, double at, std::int64_t order) {
  tween->SetParent(this);
  if (TweenSystem* s = tween->system()) s->MarkDirty();
  children_.push_back({at, order, tween});
  SortByTime(children_, &Child::start);
  lastStart_ = at;
  Grow(at + tween->span());
}

void SequenceCore::Grow(double until) {
  end_ = std::max(end_, until);
  timing.duration = end_;
}

bool SequenceCore::Place(const std::shared_ptr<TweenCore>& tween, double at) {
  if (!CanChange() || !Accepts(*tween)) return false;
  // NaN fails the first test and infinity the second; either would spoil the sort order or the
  // length.
  if (!(at >= 0) || !std::isfinite(at)) {
    Debug::LogError("A tween is placed in a sequence at a time of zero or more seconds");
    return false;
  }
  Adopt(tween, at, nextOrder_++);
  return true;
}

bool SequenceCore::PlaceFirst(const std::shared_ptr<TweenCore>& tween) {
  if (!CanChange() || !Accepts(*tween)) return false;
  const double shift = tween->span();
  // Everything already placed makes room before the tween takes time 0. With items at 0 and 2,
  // end_ at 3 and a tween of 1.5 seconds, the items move to 1.5 and 3.5 and end_ becomes 4.5.
  for (Child& c : children_) c.start += shift;
  for (CueItem& c : cues_) c.time += shift;
  end_ += shift;
  // Orders handed out here count downwards, so the tween sorts ahead of items at the same time,
  // even when its own length is 0 and nothing has moved.
  Adopt(tween, 0, --firstOrder_);
  return true;
}

bool SequenceCore::Cue(double at, Callback call) {
  if (!CanChange()) return false;
  if (!(at >= 0) || !std::isfinite(at)) {
    Debug::LogError("A callback is placed in a sequence at a time of zero or more seconds");
    return false;
  }
  cues_.push_back({at, nextOrder_++, std::move(call)});
  SortByTime(cues_, &CueItem::time);
  lastStart_ = at;
  Grow(at);
  return true;
}

bool SequenceCore::Extend(double seconds) {
  if (!CanChange()) return false;
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    Debug::LogError("A sequence's interval is zero or more seconds");
    return false;
  }
  // The wait counts as the item added last: with end_ at 3 and 2 seconds to wait, lastStart_
  // becomes 3 and end_ becomes 5.
  lastStart_ = end_;
  Grow(end_ + seconds);
  return true;
}

int SequenceCore::KillNested(const void* key) {
  int count = 0;
  for (std::size_t i = 0; i < children_.size(); ++i) {
    TweenCore& t = *children_[i].tween;
    if (t.killed()) continue;
    if (t.Targets(key)) {
      t.KillNow();
      // A nested sequence that itself matches the key is killed and counted as one; one that does
      // not match is searched inside.
      ++count;
    } else if (t.isSequence()) {
      count += static_cast<SequenceCore&>(t).KillNested(key);
    }
  }
  return count;
}

void SequenceCore::KillChildren() {
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i].tween->KillNow();
}

void SequenceCore::Render(std::int64_t, double progress, bool fire, bool fresh) {
  MoveTo(std::clamp(progress * end_, 0.0, end_), fire, fresh);
}

void SequenceCore::LoopBegins(std::int64_t) {
  // A yoyo pass begins where the last one ended, so the children stay as they are. Other modes
  // first take them back to time 0, with firing off.
  if (timing.loopMode == LoopMode::Yoyo) return;
  MoveChildren(0, false, false, kNoOrderLimit);
  playhead_ = 0;
}

void SequenceCore::MoveTo(double head, bool fire, bool fresh) {
  // Going back moves the children in one step and never looks at cues_, so callbacks do not run in
  // reverse.
  if (head < playhead_) {
    MoveChildren(head, false, false, kNoOrderLimit);
    if (!halted()) playhead_ = head;
    return;
  }
  if (head == playhead_ && !fresh) return;
  const double from = playhead_;
  for (std::size_t i = 0; i < cues_.size(); ++i) {
    const double at = cues_[i].time;
    if (at > head + kTimeEpsilon) break;
    // A callback at the old playhead counts as already passed, except on a fresh move. Going from
    // 1 to 3 skips a callback at 1 and runs one at 3; a fresh move runs both.
    if (fresh ? at < from - kTimeEpsilon : at <= from + kTimeEpsilon) continue;
    // The tolerance admits a callback slightly beyond head, so the stop is capped to keep the
    // playhead from overshooting.
    const double stop = std::min(at, head);
    // The children reach the callback's time before it runs, so it sees their values at that
    // moment and not those at head.
    MoveChildren(stop, fire, true, cues_[i].order);
    if (halted()) return;
    playhead_ = stop;
    if (fire) {
      Fire(cues_[i].call);
      if (halted()) return;
    }
  }
  MoveChildren(head, fire, true, kNoOrderLimit);
  if (!halted()) playhead_ = head;
}

void SequenceCore::MoveChildren(double time, bool fire, bool forward, std::int64_t beforeOrder) {
  const std::size_t count = children_.size();
  for (std::size_t n = 0; n < count; ++n) {
    // Going back visits the children from last to first, so where two of them set the same value,
    // the earlier one has the final say.
    Child& c = children_[forward ? n : count - 1 - n];
    TweenCore& t = *c.tween;
    if (t.killed()) continue;
    // A tween that starts just as a callback runs waits for it if it was added after it.
    if (c.order > beforeOrder && c.start >= time - kTimeEpsilon) continue;
    if (!t.TargetsAlive()) {
      t.KillNow();
    } else {
      double local = time - c.start;
      // Exactly at its start time a child is played when moving forward but rewound when moving
      // back.
      if (local < 0 || (local <= 0 && !forward)) {
        if (t.started()) t.Rewind();
      } else {
        const double span = t.span();
        // Holds a child at its end once time has passed it, and also snaps it there from a
        // rounding step short: with a span of 0.3, a local time of 0.2999999999 becomes 0.3.
        if (local > span - kTimeEpsilon) local = span;
        // A child already at this position is not set again, so a finished one stays untouched
        // while later ones play.
        if (!t.reached() || local != t.position()) t.Goto(local, fire);
      }
    }
    if (halted()) return;
  }
}

}  // namespace engine::tween_detail
