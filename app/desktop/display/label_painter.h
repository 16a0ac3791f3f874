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

// Draws text meshes (labels on pieces) over the drawn world: each faces the camera,
// sized by the projection of its character size, and hidden where the world in front of it is
// nearer.
class LabelPainter {
 public:
  LabelPainter(SDL_Renderer* renderer, TextPainter& text) : renderer_(renderer), text_(text) {}
  void Paint(const engine::Camera& camera, const std::vector<const engine::TextMesh*>& labels, const DepthRaster& raster);

 private:
  SDL_Renderer* renderer_;
  TextPainter& text_;
};

}  // namespace desktop
