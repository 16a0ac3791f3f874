/*
 * Answers what the canvas groups around an object add up to by walking from it to the root on each
 * query, with nothing cached. Buttons keep their tint in a graphic, so changes to interactability
 * are pushed to them; alpha and raycast changes are not announced.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Calls visit for every active, enabled group on the object and its ancestors; stops when
// visit returns false.
template <class Visit>
void ForEachGroup(const Transform& at, Visit&& visit) {
  for (const Transform* t = &at; t; t = t->parent()) {
    const GameObject& go = *t->gameObject();
    // Most objects have no group: one look without building a list.
    if (!go.GetComponent<CanvasGroup>()) continue;
    for (const CanvasGroup* group : go.GetComponents<CanvasGroup>()) {
      // A disabled group is passed over and the walk goes on above it.
      if (group->isActiveAndEnabled() && !visit(*group)) return;
    }
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

void CanvasGroup::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  Button::RefreshTintsBelow(*transform());
}

void CanvasGroup::Awake() {
  auto& slot = RectTransform::Ensure(gameObject())->parts_.group;
  // With several groups on one object, the first to wake keeps the slot.
  if (!slot) slot = this;
}

void CanvasGroup::OnEnable() {
  // An interactable group restricts nothing, so switching it on or off cannot change a button and
  // the subtree walk is skipped.
  if (!interactable_) Button::RefreshTintsBelow(*transform());
}

void CanvasGroup::OnDisable() {
  if (!interactable_) Button::RefreshTintsBelow(*transform());
}

float CanvasGroup::AlphaAt(const Transform& at) {
  float alpha = 1.0f;
  ForEachGroup(at, [&](const CanvasGroup& group) {
    // A group at 0.5 inside another at 0.5 gives 0.25.
    alpha *= group.alpha_;
    return true;
  });
  return alpha;
}

bool CanvasGroup::InteractableAt(const Transform& at) {
  bool interactable = true;
  // The assignment is also the return value, so the first group that says no ends the walk and
  // leaves false as the result.
  ForEachGroup(at, [&](const CanvasGroup& group) { return interactable = group.interactable_; });
  return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const Transform& at) {
  bool blocks = true;
  ForEachGroup(at, [&](const CanvasGroup& group) { return blocks = group.blocksRaycasts_; });
  return blocks;
}

}  // namespace engine
