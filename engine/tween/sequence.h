#pragma once

#include <functional>

#include "engine/tween/tween.h"

namespace engine {

namespace tween_detail {
class SequenceCore;
}

// A handle to a sequence: tweens (and other sequences) and callbacks on one timeline, which
// loops, eases and is controlled as a whole. Items are added before the sequence starts
// playing, which is the first frame after it was made; a tween added must not have started.
class Sequence final : public TweenSettings<Sequence> {
 public:
  using TweenSettings::TweenSettings;

  // At the end of the timeline.
  Sequence& Then(const TweenHandle& tween);
  // Together with the item added last (at its start time).
  Sequence& With(const TweenHandle& tween);
  // At a time from the sequence's start.
  Sequence& At(float seconds, const TweenHandle& tween);
  // Before everything placed so far, which moves later by the tween's length.
  Sequence& StartWith(const TweenHandle& tween);
  // An empty stretch at the end.
  Sequence& Wait(float seconds);
  // Callbacks at the end, or at a time; they run when the playhead passes them going forward.
  Sequence& ThenCall(std::function<void()> callback);
  Sequence& CallAt(float seconds, std::function<void()> callback);

 private:
  tween_detail::SequenceCore* Editable() const;
  std::shared_ptr<tween_detail::TweenCore> Item(const TweenHandle& tween) const;
  static void Cue(tween_detail::SequenceCore& sequence, double at, std::function<void()> callback);
};

}  // namespace engine
