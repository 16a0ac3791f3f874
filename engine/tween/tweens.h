#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/core/debug.h"
#include "engine/core/transform.h"
#include "engine/tween/bezier_path.h"
#include "engine/tween/ease.h"
#include "engine/tween/property_tween.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_options.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tween_target.h"

namespace engine {

namespace tween_detail {

template <class P>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// A raw pointer to the target, or a shared pointer for assets.
template <class P>
concept TargetPointer = std::is_pointer_v<P> || IsSharedPtr<P>::value;

// False, with an error logged, for a missing target or a negative or non-finite duration.
bool CheckShortcut(bool hasTarget, float duration, const char* what);
// Hands a tween on `subject` to the current engine's TweenSystem and returns its handle.
Tween Launch(std::shared_ptr<TweenCore> tween, TweenTarget subject);

// CheckShortcut, then Launch of a PropertyTween through the getter and setter.
template <class V>
Tween LaunchProperty(const char* what, bool hasTarget, std::function<V()> get, std::function<void(const V&)> set,
                     V to, float duration, TweenTarget subject) {
  if (!CheckShortcut(hasTarget, duration, what)) return {};
  return Launch(std::make_shared<PropertyTween<V>>(std::move(get), std::move(set), to, duration), std::move(subject));
}

}  // namespace tween_detail

// Anything with color() and SetColor(Color): images, texts, materials.
template <class P>
concept ColorTarget = tween_detail::TargetPointer<P> && requires(const P& p, Color c) {
  { p->color() } -> std::convertible_to<Color>;
  p->SetColor(c);
};

// Anything with fillAmount() and SetFillAmount(float): filled images.
template <class P>
concept FillTarget = tween_detail::TargetPointer<P> && requires(const P& p, float amount) {
  { p->fillAmount() } -> std::convertible_to<float>;
  p->SetFillAmount(amount);
};

// Anything with anchoredPosition() and SetAnchoredPosition(glm::vec2): rect transforms.
template <class P>
concept AnchoredTarget = tween_detail::TargetPointer<P> && requires(const P& p, glm::vec2 position) {
  { p->anchoredPosition() } -> std::convertible_to<glm::vec2>;
  p->SetAnchoredPosition(position);
};

// Starts tweens on the current engine's TweenSystem. Every shortcut reads its start value
// when the tween starts (the first frame after it was made, or after its delay) and ends on
// the given value. A tween on a scene object is killed when the object is destroyed, and
// Kill(target) finds it by the object or by the object's game object. Bad input is logged
// as an error and gives an inactive handle.
class Tweens {
 public:
  // The current engine's TweenSystem, made at the first use; throws std::logic_error when no
  // engine runs (so does every shortcut).
  static TweenSystem& system();

  // Position, in world space or (Space::Self) in the parent's space; MoveAxis moves one axis.
  static Tween Move(Transform* transform, glm::vec3 to, float duration, Space space = Space::World);
  static Tween MoveAxis(Transform* transform, Axis axis, float to, float duration, Space space = Space::World);
  // To an orientation given in Euler degrees, the shortest way round.
  static Tween Rotate(Transform* transform, glm::vec3 eulerDegrees, float duration, Space space = Space::World);
  // By Euler degrees added to the current angles, the whole way: 720 about Z turns twice.
  static Tween RotateBy(Transform* transform, glm::vec3 eulerDegrees, float duration, Space space = Space::World);
  // The local scale, per axis or the same on all three.
  static Tween Scale(Transform* transform, glm::vec3 to, float duration);
  static Tween Scale(Transform* transform, float to, float duration);
  // To a point in `jumps` hops of `power` height along +Y; fewer than one jump is an error.
  static Tween Jump(Transform* transform, glm::vec3 to, float power, int jumps, float duration,
                    Space space = Space::World);
  // A blow that swings the local pose out by `amount` (Euler degrees for rotation) and back
  // `vibrato` times, ending on the start pose. Elasticity (0 to 1) is how far it swings past;
  // a vibrato below one is an error, as for Shake.
  static Tween Punch(Transform* transform, PoseChannel channel, glm::vec3 amount, float duration, int vibrato = 10,
                     float elasticity = 1);
  // `vibrato` random offsets within `strength` around the local pose, ending on the start
  // pose. Randomness (0 to 180) is how far each offset strays from the other side of the
  // last; with fade-out they shrink toward the end.
  static Tween Shake(Transform* transform, PoseChannel channel, float duration, glm::vec3 strength, int vibrato = 10,
                     float randomness = 90, bool fadeOut = true);
  // Along Bézier legs from the current position; the ease maps the whole path. No legs is an
  // error.
  static Tween Path(Transform* transform, std::vector<BezierLeg> legs, float duration, Space space = Space::World);

  // The colour, or its alpha alone, of an image, text or material.
  template <ColorTarget P>
  static Tween Tint(const P& target, Color to, float duration);
  template <ColorTarget P>
  static Tween Opacity(const P& target, float alpha, float duration);
  // A filled image's fill amount.
  template <FillTarget P>
  static Tween Fill(const P& target, float amount, float duration);
  // A rect transform's anchored position, or its X or Y alone (Z is an error).
  template <AnchoredTarget P>
  static Tween MoveAnchored(const P& target, glm::vec2 to, float duration);
  template <AnchoredTarget P>
  static Tween MoveAnchoredAxis(const P& target, Axis axis, float to, float duration);

  // Any float, int, vec2, vec3, Color or quaternion through a getter and a setter. Give it a
  // target with WithTarget to kill it with its owner.
  template <tween_detail::Tweenable V, class Get, class Set>
    requires std::convertible_to<std::invoke_result_t<Get&>, V> && std::invocable<Set&, const V&>
  static Tween Value(Get get, Set set, V to, float duration);

  // An empty sequence, already in the system; it starts on the next frame like a tween.
  static Sequence NewSequence();

  // Kills the tweens of a target (also a shared asset); returns how many. See
  // TweenSystem::KillTarget; KillAll kills every tween.
  static int Kill(const void* target, bool complete = false);
  template <class T>
  static int Kill(const std::shared_ptr<T>& target, bool complete = false) {
    return Kill(static_cast<const void*>(target.get()), complete);
  }
  static int KillAll(bool complete = false);
};

template <ColorTarget P>
Tween Tweens::Tint(const P& target, Color to, float duration) {
  auto* raw = target ? &*target : nullptr;
  return tween_detail::LaunchProperty<Color>(
      "Tint", raw != nullptr, [raw] { return Color(raw->color()); }, [raw](const Color& c) { raw->SetColor(c); }, to,
      duration, TweenTarget::Of(target));
}

template <ColorTarget P>
Tween Tweens::Opacity(const P& target, float alpha, float duration) {
  auto* raw = target ? &*target : nullptr;
  return tween_detail::LaunchProperty<float>(
      "Opacity", raw != nullptr, [raw] { return Color(raw->color()).a; },
      [raw](const float& a) { raw->SetColor(Color(raw->color()).WithAlpha(a)); }, alpha, duration,
      TweenTarget::Of(target));
}

template <FillTarget P>
Tween Tweens::Fill(const P& target, float amount, float duration) {
  auto* raw = target ? &*target : nullptr;
  return tween_detail::LaunchProperty<float>(
      "Fill", raw != nullptr, [raw] { return static_cast<float>(raw->fillAmount()); },
      [raw](const float& f) { raw->SetFillAmount(f); }, amount, duration, TweenTarget::Of(target));
}

template <AnchoredTarget P>
Tween Tweens::MoveAnchored(const P& target, glm::vec2 to, float duration) {
  auto* raw = target ? &*target : nullptr;
  return tween_detail::LaunchProperty<glm::vec2>(
      "MoveAnchored", raw != nullptr, [raw] { return glm::vec2(raw->anchoredPosition()); },
      [raw](const glm::vec2& p) { raw->SetAnchoredPosition(p); }, to, duration, TweenTarget::Of(target));
}

template <AnchoredTarget P>
Tween Tweens::MoveAnchoredAxis(const P& target, Axis axis, float to, float duration) {
  if (axis == Axis::Z) {
    Debug::LogError("An anchored position has only the X and Y axes");
    return {};
  }
  auto* raw = target ? &*target : nullptr;
  const int i = axis == Axis::X ? 0 : 1;
  return tween_detail::LaunchProperty<float>(
      "MoveAnchoredAxis", raw != nullptr, [raw, i] { return glm::vec2(raw->anchoredPosition())[i]; },
      [raw, i](const float& v) {
        glm::vec2 p = raw->anchoredPosition();
        p[i] = v;
        raw->SetAnchoredPosition(p);
      },
      to, duration, TweenTarget::Of(target));
}

template <tween_detail::Tweenable V, class Get, class Set>
  requires std::convertible_to<std::invoke_result_t<Get&>, V> && std::invocable<Set&, const V&>
Tween Tweens::Value(Get get, Set set, V to, float duration) {
  return tween_detail::LaunchProperty<V>("Value", true, std::function<V()>(std::move(get)),
                                         std::function<void(const V&)>(std::move(set)), to, duration, {});
}

}  // namespace engine
