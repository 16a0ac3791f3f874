#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

namespace {

// Calls visit for every active, enabled group on the object and its ancestors; stops when
// visit returns false.
template <class Visit>
void ForEachGroup(const Transform& at, Visit&& visit) {
  for (const Transform* t = &at; t; t = t->parent()) {
    for (const CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (group->isActiveAndEnabled() && !visit(*group)) return;
    }
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::AlphaAt(const Transform& at) {
  float alpha = 1.0f;
  ForEachGroup(at, [&](const CanvasGroup& group) {
    alpha *= group.alpha_;
    return true;
  });
  return alpha;
}

bool CanvasGroup::InteractableAt(const Transform& at) {
  bool interactable = true;
  ForEachGroup(at, [&](const CanvasGroup& group) { return interactable = group.interactable_; });
  return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const Transform& at) {
  bool blocks = true;
  ForEachGroup(at, [&](const CanvasGroup& group) { return blocks = group.blocksRaycasts_; });
  return blocks;
}

}  // namespace engine
