/*
 * Combines a graphic's own colour and tint with the alpha and clipping of its ancestors, computed
 * at each call and not stored here.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const {
  const RectTransform* rt = rectTransform();
  return rt ? rt->rootCanvas() : nullptr;
}

// Colour alpha 0.5, tint alpha 0.5 and a group alpha of 0.8 give 0.2.
float Graphic::effectiveAlpha() const { return color_.a * tint_.a * CanvasGroup::AlphaAt(*transform()); }

Color Graphic::drawColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, effectiveAlpha()};
}

std::optional<Rect> Graphic::clipRect() const { return RectMask::ClipRectAt(*transform()); }

void Graphic::Awake() {
  auto& slot = RectTransform::Ensure(gameObject())->parts_.graphic;
  // The first graphic to wake keeps the slot, and raycasts test only that one.
  if (!slot) slot = this;
}

}  // namespace engine
