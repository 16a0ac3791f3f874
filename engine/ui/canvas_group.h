#pragma once

#include "engine/core/behaviour.h"

namespace engine {

class Transform;

// Settings for a whole subtree of UI: its alpha, whether its controls take input, and
// whether it stops the pointer at all. Nested groups combine: alphas multiply, and a subtree
// is interactable (or blocks raycasts) only if every enclosing group says so. A disabled or
// inactive group has no effect.
class CanvasGroup : public Behaviour {
 public:
  // This group's own alpha (1 at first), multiplied into every graphic below; a value outside
  // 0..1 is clamped.
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  // Whether the controls below take input (true at first); a change retints the buttons below
  // at once.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Whether the pointer can hit the graphics below (true at first).
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

  // The combined settings of the active, enabled groups on an object and above it: 1 and true
  // where there are none.
  static float AlphaAt(const Transform& at);
  static bool InteractableAt(const Transform& at);
  static bool BlocksRaycastsAt(const Transform& at);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine
