/*
 * Turns a lid between its resting angles, read once at Start, and openAngles when the animator
 * reports the matching clip events.
 */
#include "game/home/box_lid_motion.h"

#include "engine/animation/animator.h"
#include "engine/tween/tweens.h"

void BoxLidMotion::Start() {
  closedAngles_ = transform()->localEulerAngles();
  auto* animator = GetComponent<engine::Animator>();
  if (!animator) return;
  clipEvents_ = animator->clipEvent().Subscribe([this](const std::string& name) {
    if (name == kOpenEvent) Swing(openAngles);
    if (name == kCloseEvent) Swing(closedAngles_);
  });
}

void BoxLidMotion::Swing(const glm::vec3& to) {
  // A close arriving during an opening takes over from the current angle instead of competing with
  // it.
  engine::Tweens::Kill(transform());
  engine::Tweens::Rotate(transform(), to, swingSeconds, engine::Space::Self).WithEase(engine::Ease::OutCubic);
}
