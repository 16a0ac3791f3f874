#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

namespace tween_detail {
class TweenCore;
}

// Steps every free-standing tween and sequence once a frame, after Update and the coroutine
// step, in the order they were made: when two tweens write one property, the later one
// wins. A tween made during the step (by a callback) first moves in the next frame. Killed
// tweens leave the list only between steps, so callbacks may kill and start tweens freely.
class TweenSystem final : public EngineSystem {
 public:
  // Made by Engine::GetSystem (Tweens::system()); its tweens end with it.
  TweenSystem();
  ~TweenSystem() override;

  void OnAfterUpdate() override;

  // Takes a new tween or sequence into the list; it first moves in the next step.
  void Add(std::shared_ptr<tween_detail::TweenCore> tween);
  // Kills the tweens that target `key`, or whose target is a component of the game object
  // `key`; tweens inside sequences stop writing but their sequence plays on. Returns how many.
  int KillTarget(const void* key, bool complete);
  // Kills every free-standing tween and sequence (completing them first when asked); returns
  // how many.
  int KillAll(bool complete);
  // Free-standing tweens and sequences that are still alive.
  std::size_t activeCount() const;
  // Asks for dead entries to be dropped before the next step (a tween that was killed or
  // placed in a sequence calls it).
  void MarkDirty() { dirty_ = true; }

 private:
  void Compact();

  std::vector<std::shared_ptr<tween_detail::TweenCore>> tweens_;
  bool dirty_ = false;
};

}  // namespace engine
