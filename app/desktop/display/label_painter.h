#pragma once

#include <vector>

#include <SDL.h>

#include "app/desktop/display/depth_raster.h"
#include "app/desktop/display/text_painter.h"
#include "engine/camera/camera.h"

namespace engine {
class TextMesh;
}  // namespace engine

namespace desktop {

// Draws text meshes (labels on pieces) over the drawn world: each faces the camera, centred on
// its anchor and sized by the projection of its character size. A label is left out whole when
// the world at its anchor's pixel is nearer, when the anchor is off the raster or behind the
// camera, and when it would be under 6 pixels high.
class LabelPainter {
 public:
  // Both are borrowed and must outlive the painter.
  LabelPainter(SDL_Renderer* renderer, TextPainter& text) : renderer_(renderer), text_(text) {}
  // Draws the visible labels straight into the renderer, over what is there; `raster` is the
  // world the camera drew this frame, read for its depth only.
  void Paint(const engine::Camera& camera, const std::vector<const engine::TextMesh*>& labels, const DepthRaster& raster);

 private:
  SDL_Renderer* renderer_;
  TextPainter& text_;
};

}  // namespace desktop
