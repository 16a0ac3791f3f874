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

  // The canvas's view now, at the engine's screen height; throws std::logic_error when no
  // engine runs.
  static CanvasView Of(const engine::Canvas& canvas);
  // Output pixels, origin at the top-left; points behind a camera are not culled here.
  glm::vec2 ToPixels(const glm::vec3& world) const;
};

// Where the points of one UI element's local space appear on the output.
class UiSpace {
 public:
  // Keeps a reference to `canvas`, which must outlive it, and the element's pose as it is now.
  UiSpace(const CanvasView& canvas, const engine::Transform& element);

  // A point of the element's local plane (z 0) as output pixels from the top-left.
  SDL_FPoint ToPixels(glm::vec2 local) const;
  // Output pixels per local unit along the element's x axis.
  float pixelScale() const { return pixelScale_; }

 private:
  const CanvasView& canvas_;
  glm::mat4 localToWorld_;
  float pixelScale_;
};

}  // namespace desktop
