/*
 * Finds the screen area an element may show by intersecting the rectangles of the active masks
 * above it, computed afresh on each call.
 */
#include "engine/ui/rect_mask.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Rect RectMask::screenRect() const {
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  return rt ? rt->screenRect() : Rect{};
}

std::optional<Rect> RectMask::ClipRectAt(const Transform& at) {
  std::optional<Rect> clip;
  for (const Transform* t = at.parent(); t; t = t->parent()) {
    for (const RectMask* mask : t->gameObject()->GetComponents<RectMask>()) {
      if (!mask->isActiveAndEnabled()) continue;
      const Rect area = mask->screenRect();
      clip = clip ? Rect::Intersection(*clip, area) : area;
    }
  }
  return clip;
}

void RectMask::Awake() {
  auto& slot = RectTransform::Ensure(gameObject())->parts_.mask;
  // An occupied slot is kept, so a second mask does not replace it, though ClipRectAt still counts
  // both.
  if (!slot) slot = this;
}

}  // namespace engine
