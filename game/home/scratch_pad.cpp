/*
 * Turns the held pointer into erase strokes. Each Update maps the pointer from the element's
 * screen rectangle into the surface's space and erases from the previous point to the new one.
 * Only last_ carries over between frames; releasing the pointer or leaving the element clears it,
 * so the next stroke isn't joined to the old one.
 */
#include "game/home/scratch_pad.h"

#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

namespace {
const engine::RectTransform* RectOf(const engine::Component& component) {
  return dynamic_cast<const engine::RectTransform*>(component.transform());
}
}  // namespace

void ScratchPad::FitSurface() {
  const engine::RectTransform* rect = RectOf(*this);
  if (!surface || !rect) return;
  const engine::Rect area = rect->rect();
  if (area.width > 0 && area.height > 0) surface->SetRect(area.min(), {area.width, area.height});
}

std::optional<glm::vec2> ScratchPad::SurfacePoint(glm::vec2 screen) const {
  const engine::RectTransform* rect = RectOf(*this);
  if (!surface || !rect) return std::nullopt;
  const engine::Rect onScreen = rect->screenRect();
  if (onScreen.width <= 0 || onScreen.height <= 0) return std::nullopt;
  // A point 50 into a width of 200 gives 0.25, a quarter of the way across the surface.
  const glm::vec2 share = (screen - onScreen.min()) / glm::vec2(onScreen.width, onScreen.height);
  if (share.x < 0 || share.y < 0 || share.x > 1 || share.y > 1) return std::nullopt;
  return surface->rectMin() + share * surface->rectSize();
}

void ScratchPad::Update() {
  if (!surface || !engine::Input::pointerHeld()) {
    last_.reset();
    return;
  }
  const std::optional<glm::vec2> point = SurfacePoint(engine::Input::pointerPosition());
  if (!point) {
    last_.reset();
    return;
  }
  // Without a previous point the stroke starts and ends at the same place.
  surface->EraseStroke(last_.value_or(*point), *point);
  last_ = point;
}
