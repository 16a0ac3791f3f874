#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

// What a tween belongs to: the key Tweens::Kill(target) matches, and, for scene objects and
// shared assets, a watch on their life so the tween is killed once they are gone. A component
// target also answers to its game object, so killing an object's tweens takes those on its
// transform and other components along.
class TweenTarget {
 public:
  // No key and nothing watched: matches nothing and is always alive.
  TweenTarget() = default;

  // A target by pointer: scene objects are watched (components also answer to their game
  // object), other pointers are only a key. Null gives an empty target.
  template <class T>
  static TweenTarget Of(T* target) {
    TweenTarget t;
    t.key_ = target;
    if constexpr (std::is_base_of_v<Component, T>) {
      if (target) t.owner_ = target->gameObject();
    }
    if constexpr (std::is_base_of_v<Object, T>) {
      t.life_ = Ref<Object>(target);
      t.watchesLife_ = target != nullptr;
    }
    return t;
  }

  // A shared asset: watched without being kept alive.
  template <class T>
  static TweenTarget Of(const std::shared_ptr<T>& target) {
    TweenTarget t;
    t.key_ = target.get();
    t.shared_ = target;
    t.watchesShared_ = target != nullptr;
    return t;
  }

  // False once a watched object was destroyed or a watched asset released.
  bool alive() const {
    return (!watchesLife_ || life_.get() != nullptr) && (!watchesShared_ || !shared_.expired());
  }
  // Whether `key` (never null) is the target or its game object; key() is the target itself.
  bool Matches(const void* key) const { return key && (key == key_ || key == owner_); }
  const void* key() const { return key_; }

 private:
  const void* key_ = nullptr;
  const void* owner_ = nullptr;
  Ref<Object> life_;
  std::weak_ptr<const void> shared_;
  bool watchesLife_ = false;
  bool watchesShared_ = false;
};

}  // namespace engine
