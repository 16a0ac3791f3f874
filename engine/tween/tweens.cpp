/*
 * Starts tweens that drive a transform through getter and setter lambdas. The transform shortcuts
 * check their input, pair accessors for the wanted space or channel, build a tween core around
 * them and pass it to Launch, which registers it with the current engine's TweenSystem and returns
 * a handle. Rejected input is logged and gives a default handle, with nothing registered. Punch
 * and Shake share one path through Wave and differ only in the offset curve they supply.
 */
#include "engine/tween/tweens.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/tween/jump_tween.h"
#include "engine/tween/path_tween.h"
#include "engine/tween/punch_wave.h"
#include "engine/tween/sequence_core.h"
#include "engine/tween/shake_pattern.h"
#include "engine/tween/wave_tween.h"

namespace engine {

namespace tween_detail {

// The target is tested first, so a call with both a null target and a bad duration logs one error,
// not two. A false result means the caller must return an empty handle without building a tween.
bool CheckShortcut(bool hasTarget, float duration, const char* what) {
  if (!hasTarget) {
    Debug::LogError(std::string("Tweens::") + what + " needs a target");
    return false;
  }
  // NaN compares false with 0, so the sign test alone would let it through; the finite test stops
  // it along with infinity. Zero passes.
  if (!std::isfinite(duration) || duration < 0) {
    Debug::LogError(std::string("Tweens::") + what + " needs a duration of zero or more seconds");
    return false;
  }
  return true;
}

Tween Launch(std::shared_ptr<TweenCore> tween, TweenTarget subject) {
  // The subject is set before Add, so the system receives a tween that already knows its target.
  // The handle is also made first, because the move into Add leaves this pointer null.
  tween->subject = std::move(subject);
  Tween handle(tween);
  Tweens::system().Add(std::move(tween));
  return handle;
}

}  // namespace tween_detail

namespace {

using Vec3Getter = std::function<glm::vec3()>;
using Vec3Setter = std::function<void(const glm::vec3&)>;

// Callers unpack this with structured bindings, and PositionOf fills it by position, so the getter
// must stay before the setter.
struct Vec3Access {
  Vec3Getter get;
  Vec3Setter set;
};

// Both lambdas use the same space, so a value that was read can be written back unchanged. They
// hold the raw pointer and must not be called after the transform is gone, which is why callers
// also pass TweenTarget::Of.
Vec3Access PositionOf(Transform* t, Space space) {
  if (space == Space::World) return {[t] { return t->position(); }, [t](const glm::vec3& p) { t->SetPosition(p); }};
  return {[t] { return t->localPosition(); }, [t](const glm::vec3& p) { t->SetLocalPosition(p); }};
}

// A jump count of 0 logs "Tweens::Jump needs a jump count of 1 or more, not 0".
bool CheckCount(int count, const char* what, const char* name) {
  if (count >= 1) return true;
  Debug::LogError(std::string("Tweens::") + what + " needs a " + name + " of 1 or more, not " + std::to_string(count));
  return false;
}

// Works on the local pose whatever the channel, so the offsets follow the parent if it moves
// during the tween. The curve maps progress to a vec3, which WaveTween lays over the start value.
Tween Wave(const char* what, Transform* t, PoseChannel channel, std::function<glm::vec3(float)> wave, float duration) {
  using tween_detail::WaveTween;
  if (!tween_detail::CheckShortcut(t != nullptr, duration, what)) return {};
  std::shared_ptr<tween_detail::TweenCore> tween;
  switch (channel) {
    case PoseChannel::Position:
      tween = std::make_shared<WaveTween<glm::vec3>>(
          [t] { return t->localPosition(); }, [t](const glm::vec3& p) { t->SetLocalPosition(p); }, std::move(wave),
          duration);
      break;
    case PoseChannel::Scale:
      tween = std::make_shared<WaveTween<glm::vec3>>(
          [t] { return t->localScale(); }, [t](const glm::vec3& s) { t->SetLocalScale(s); }, std::move(wave), duration);
      break;
    // The curve still yields a vec3 here. WaveTween<glm::quat> converts it from Euler degrees and
    // multiplies it on the right of the base rotation, so the swing is about the object's own
    // turned axes.
    case PoseChannel::Rotation:
      tween = std::make_shared<WaveTween<glm::quat>>(
          [t] { return t->localRotation(); }, [t](const glm::quat& q) { t->SetLocalRotation(q); }, std::move(wave),
          duration);
      break;
  }
  return tween_detail::Launch(std::move(tween), TweenTarget::Of(t));
}

}  // namespace

// Looked up on each call, not cached, so a tween goes to whichever engine is current at that
// moment.
TweenSystem& Tweens::system() { return Engine::Current().GetSystem<TweenSystem>(); }

Tween Tweens::Move(Transform* transform, glm::vec3 to, float duration, Space space) {
  if (!tween_detail::CheckShortcut(transform != nullptr, duration, "Move")) return {};
  auto [get, set] = PositionOf(transform, space);
  // The target was checked above, hence the plain true; LaunchProperty only tests the duration
  // again.
  return tween_detail::LaunchProperty<glm::vec3>("Move", true, std::move(get), std::move(set), to, duration,
                                                 TweenTarget::Of(transform));
}

Tween Tweens::MoveAxis(Transform* transform, Axis axis, float to, float duration, Space space) {
  if (!tween_detail::CheckShortcut(transform != nullptr, duration, "MoveAxis")) return {};
  // The enumerator's value is used directly as the glm component index, so Axis must keep X, Y and
  // Z at 0, 1 and 2.
  const int i = static_cast<int>(axis);
  auto [get, set] = PositionOf(transform, space);
  return tween_detail::LaunchProperty<float>(
      "MoveAxis", true, [get = get, i] { return get()[i]; },
      [get = get, set = set, i](const float& v) {
        // The whole position is read afresh on each write and only one component replaced. The
        // other two keep what anything else gave them, so tweens on X and Y can run side by side.
        glm::vec3 p = get();
        p[i] = v;
        set(p);
      },
      to, duration, TweenTarget::Of(transform));
}

// A null transform may be captured here, since the lambdas only read it when called and
// LaunchProperty refuses to launch without a target.
Tween Tweens::Rotate(Transform* transform, glm::vec3 eulerDegrees, float duration, Space space) {
  Transform* t = transform;
  const bool world = space == Space::World;
  return tween_detail::LaunchProperty<glm::quat>(
      "Rotate", t != nullptr, [t, world] { return world ? t->rotation() : t->localRotation(); },
      [t, world](const glm::quat& q) { world ? t->SetRotation(q) : t->SetLocalRotation(q); },
      Transform::EulerToQuat(eulerDegrees), duration, TweenTarget::Of(t));
}

Tween Tweens::RotateBy(Transform* transform, glm::vec3 eulerDegrees, float duration, Space space) {
  Transform* t = transform;
  if (!tween_detail::CheckShortcut(t != nullptr, duration, "RotateBy")) return {};
  const bool world = space == Space::World;
  // Built directly because LaunchProperty has no parameter for the final true, which makes the end
  // value relative to the start. The angles are tweened as plain numbers: from 30 about Z, a turn
  // of 720 runs to 750. As a quaternion, 720 degrees would equal no turn at all.
  return tween_detail::Launch(
      std::make_shared<tween_detail::PropertyTween<glm::vec3>>(
          [t, world] { return world ? t->eulerAngles() : t->localEulerAngles(); },
          [t, world](const glm::vec3& e) { world ? t->SetEulerAngles(e) : t->SetLocalEulerAngles(e); }, eulerDegrees,
          duration, true),
      TweenTarget::Of(t));
}

Tween Tweens::Scale(Transform* transform, glm::vec3 to, float duration) {
  Transform* t = transform;
  return tween_detail::LaunchProperty<glm::vec3>(
      "Scale", t != nullptr, [t] { return t->localScale(); }, [t](const glm::vec3& s) { t->SetLocalScale(s); }, to,
      duration, TweenTarget::Of(t));
}

// One factor for all three axes: 2 becomes (2, 2, 2).
Tween Tweens::Scale(Transform* transform, float to, float duration) { return Scale(transform, glm::vec3(to), duration); }

Tween Tweens::Jump(Transform* transform, glm::vec3 to, float power, int jumps, float duration, Space space) {
  // The checks short-circuit, so at most one error is logged and JumpTween gets a count of at
  // least 1.
  if (!tween_detail::CheckShortcut(transform != nullptr, duration, "Jump") || !CheckCount(jumps, "Jump", "jump count"))
    return {};
  auto [get, set] = PositionOf(transform, space);
  return tween_detail::Launch(
      std::make_shared<tween_detail::JumpTween>(std::move(get), std::move(set), to, power, jumps, duration),
      TweenTarget::Of(transform));
}

Tween Tweens::Punch(Transform* transform, PoseChannel channel, glm::vec3 amount, float duration, int vibrato,
                    float elasticity) {
  // The count is checked before PunchWave is built from it. Target and duration are checked later,
  // in Wave, so a bad count is the only error logged even if they are bad too.
  if (!CheckCount(vibrato, "Punch", "vibrato")) return {};
  return Wave("Punch", transform, channel, PunchWave(amount, vibrato, elasticity), duration);
}

Tween Tweens::Shake(Transform* transform, PoseChannel channel, float duration, glm::vec3 strength, int vibrato,
                    float randomness, bool fadeOut) {
  if (!CheckCount(vibrato, "Shake", "vibrato")) return {};
  return Wave("Shake", transform, channel, ShakePattern(strength, vibrato, randomness, fadeOut), duration);
}

Tween Tweens::Path(Transform* transform, std::vector<BezierLeg> legs, float duration, Space space) {
  if (!tween_detail::CheckShortcut(transform != nullptr, duration, "Path")) return {};
  // An empty path is refused here, so PathTween is given one leg or more.
  if (legs.empty()) {
    Debug::LogError("Tweens::Path needs at least one leg");
    return {};
  }
  auto [get, set] = PositionOf(transform, space);
  return tween_detail::Launch(
      std::make_shared<tween_detail::PathTween>(std::move(get), std::move(set), std::move(legs), duration),
      TweenTarget::Of(transform));
}

Sequence Tweens::NewSequence() {
  // The sequence is registered while still empty and, unlike tweens that go through Launch, gets
  // no subject here. The handle takes its share before the pointer is moved away.
  auto sequence = std::make_shared<tween_detail::SequenceCore>();
  Sequence handle(sequence);
  system().Add(std::move(sequence));
  return handle;
}

int Tweens::Kill(const void* target, bool complete) { return system().KillTarget(target, complete); }

int Tweens::KillAll(bool complete) { return system().KillAll(complete); }

}  // namespace engine
