/*
 * Owns the list of tweens and feeds them the frame's scaled or unscaled time. Callbacks may add
 * tweens in the middle of a loop, so the loops go by index up to a size taken beforehand, which a
 * reallocation of the list does not upset. Kills only mark an entry and set dirty_; Compact drops
 * it later.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/tween/sequence_core.h"
#include "engine/tween/tween_core.h"

namespace engine {

TweenSystem::TweenSystem() = default;

TweenSystem::~TweenSystem() = default;

void TweenSystem::Add(std::shared_ptr<tween_detail::TweenCore> tween) {
  tween->SetSystem(this);
  tweens_.push_back(std::move(tween));
}

void TweenSystem::OnAfterUpdate() {
  Compact();
  const double scaled = Time::deltaTime();
  const double unscaled = Time::unscaledDeltaTime();
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    tween_detail::TweenCore* t = tweens_[i].get();
    if (t->killed() || t->parent()) continue;
    // Checked before the step is looked at, so a paused tween, or one held by a time scale of 0,
    // still ends when its target goes.
    if (!t->TargetsAlive()) {
      t->KillNow();
      continue;
    }
    const double step = t->timing.unscaled ? unscaled : scaled;
    if (step > 0) t->Advance(step);
  }
  Compact();
}

void TweenSystem::Compact() {
  if (!dirty_) return;
  dirty_ = false;
  std::erase_if(tweens_, [](const auto& t) { return t->killed() || t->parent(); });
}

int TweenSystem::KillTarget(const void* key, bool complete) {
  if (!key) return 0;
  int count = 0;
  const std::size_t known = tweens_.size();
  for (std::size_t i = 0; i < known; ++i) {
    // A copy, not a reference, because a callback run by Kill may make the list reallocate.
    const auto t = tweens_[i];
    if (t->killed() || t->parent()) continue;
    if (t->Targets(key)) {
      t->Kill(complete);
      // A sequence that matches counts as one; its nested tweens are searched only when it does
      // not match itself.
      ++count;
    } else if (t->isSequence()) {
      count += static_cast<tween_detail::SequenceCore&>(*t).KillNested(key);
    }
  }
  return count;
}

int TweenSystem::KillAll(bool complete) {
  int count = 0;
  const std::size_t known = tweens_.size();
  for (std::size_t i = 0; i < known; ++i) {
    const auto t = tweens_[i];
    if (t->killed() || t->parent()) continue;
    t->Kill(complete);
    ++count;
  }
  return count;
}

std::size_t TweenSystem::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed() && !t->parent(); }));
}

}  // namespace engine
