/*
 * Maps points of a UI element to output pixels in two steps: the element's local-to-world matrix,
 * then the canvas view. A space keeps a reference to its CanvasView, so the view must outlive it,
 * but copies the element's matrix at construction.
 */
#include "app/desktop/display/ui_space.h"

#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"

namespace desktop {

CanvasView CanvasView::Of(const engine::Canvas& canvas) {
  CanvasView view;
  view.outputHeight = static_cast<float>(engine::Screen::height());
  if (const engine::Camera* camera = canvas.viewCamera()) {
    view.throughCamera = true;
    view.viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
    view.viewport = camera->pixelRect();
  }
  return view;
}

glm::vec2 CanvasView::ToPixels(const glm::vec3& world) const {
  glm::vec2 screen(world);
  if (throughCamera) {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    // Near the camera plane w approaches 0; the floor keeps the division finite.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    screen = viewport.position() + (ndc * 0.5f + 0.5f) * viewport.size();
  }
  // Screen y counts up and output y down: at height 600, y 100 becomes 500.
  return {screen.x, outputHeight - screen.y};
}

UiSpace::UiSpace(const CanvasView& canvas, const engine::Transform& element)
    : canvas_(canvas), localToWorld_(element.localToWorldMatrix()) {
  const SDL_FPoint origin = ToPixels({0, 0}), unit = ToPixels({1, 0});
  pixelScale_ = glm::length(glm::vec2(unit.x - origin.x, unit.y - origin.y));
}

SDL_FPoint UiSpace::ToPixels(glm::vec2 local) const {
  const glm::vec2 p = canvas_.ToPixels(glm::vec3(localToWorld_ * glm::vec4(local, 0.0f, 1.0f)));
  return {p.x, p.y};
}

}  // namespace desktop
