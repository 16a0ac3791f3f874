#pragma once

#include <glm/glm.hpp>

#include <SDL.h>

#include "engine/screen/rect.h"

namespace engine {
class Canvas;
class Transform;
}  // namespace engine

namespace desktop {

// How a root canvas shows world points on the output: an overlay's world units are screen
// pixels; a camera canvas goes through its camera's projection.
struct CanvasView {
  bool throughCamera = false;
  glm::mat4 viewProjection{1.0f};
  engine::Rect viewport;
  float outputHeight = 0;

  static CanvasView Of(const engine::Canvas& canvas);
  // Output pixels, origin at the top-left.
  glm::vec2 ToPixels(const glm::vec3& world) const;
};

// Where the points of one UI element's local space appear on the output.
class UiSpace {
 public:
  UiSpace(const CanvasView& canvas, const engine::Transform& element);

  SDL_FPoint ToPixels(glm::vec2 local) const;
  // Output pixels per local unit along the element's x axis.
  float pixelScale() const { return pixelScale_; }

 private:
  const CanvasView& canvas_;
  glm::mat4 localToWorld_;
  float pixelScale_;
};

}  // namespace desktop
