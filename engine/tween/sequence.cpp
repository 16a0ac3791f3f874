/*
 * Provides the chainable calls that fill a sequence. Each asks Editable() for the core; tweens
 * then pass through Item() and callbacks through Cue(), while the timeline arithmetic and the
 * checks on times are left to SequenceCore. A refused call leaves the timeline as it was and still
 * returns *this, so the rest of the chain runs on.
 */
#include "engine/tween/sequence.h"

#include <cmath>

#include "engine/core/debug.h"
#include "engine/tween/sequence_core.h"

namespace engine {

// A sequence that is gone gives null without a message; for one that still exists, CanChange()
// decides and logs when it is nested or has started.
tween_detail::SequenceCore* Sequence::Editable() const {
  const auto core = Lock();
  if (!core) return nullptr;
  auto* sequence = static_cast<tween_detail::SequenceCore*>(core.get());
  return sequence->CanChange() ? sequence : nullptr;
}

std::shared_ptr<tween_detail::TweenCore> Sequence::Item(const TweenHandle& tween) const {
  // Locking gives shared ownership, which keeps the tween alive while it is being placed.
  auto core = tween.core_.lock();
  if (!core) Debug::LogError("A finished or killed tween cannot be added to a sequence");
  return core;
}

Sequence& Sequence::Then(const TweenHandle& tween) {
  if (auto* s = Editable()) {
    if (auto item = Item(tween)) s->Place(item, s->end());
  }
  return *this;
}

Sequence& Sequence::With(const TweenHandle& tween) {
  if (auto* s = Editable()) {
    if (auto item = Item(tween)) s->Place(item, s->lastStart());
  }
  return *this;
}

Sequence& Sequence::At(float seconds, const TweenHandle& tween) {
  if (auto* s = Editable()) {
    if (auto item = Item(tween)) s->Place(item, seconds);
  }
  return *this;
}

Sequence& Sequence::StartWith(const TweenHandle& tween) {
  if (auto* s = Editable()) {
    if (auto item = Item(tween)) s->PlaceFirst(item);
  }
  return *this;
}

Sequence& Sequence::Wait(float seconds) {
  if (auto* s = Editable()) s->Extend(seconds);
  return *this;
}

Sequence& Sequence::ThenCall(std::function<void()> callback) {
  if (auto* s = Editable()) Cue(*s, s->end(), std::move(callback));
  return *this;
}

Sequence& Sequence::CallAt(float seconds, std::function<void()> callback) {
  if (auto* s = Editable()) Cue(*s, seconds, std::move(callback));
  return *this;
}

void Sequence::Cue(tween_detail::SequenceCore& sequence, double at, std::function<void()> callback) {
  // Calling an empty std::function throws std::bad_function_call, so one is refused here, before
  // it gets a place on the timeline.
  if (!callback) {
    Debug::LogError("A sequence's callback cannot be empty");
    return;
  }
  sequence.Cue(at, std::make_shared<const std::function<void()>>(std::move(callback)));
}

}  // namespace engine
