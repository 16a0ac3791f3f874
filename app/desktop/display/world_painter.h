#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "app/desktop/display/depth_raster.h"
#include "app/desktop/display/frame_scene.h"
#include "app/desktop/display/mesh_triangles.h"
#include "app/desktop/display/texture_images.h"

namespace engine {
class Camera;
class EraseSurface;
class MeshRendererBase;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace desktop {

// How bright a flat face is for its world normal: lit from above and in front, never darker
// than the ambient share.
float FaceLight(const glm::vec3& worldNormal);

// Draws what a camera sees of the frame's world pieces into a depth raster: mesh renderers
// (boxes flat-shaded by face, cylinders and spheres as faceted solids, placeholder models as
// boxes, with the material's colour and main texture), sprite renderers, particle systems as
// bursts around their object, and erase surfaces that are not part of a UI. Opaque surfaces are depth-tested; transparent ones (material alpha below 1,
// sprites, particles, covers) are blended afterwards from back to front, higher sprite
// sorting orders over lower ones.
class WorldPainter {
 public:
  explicit WorldPainter(TextureImages& images) : images_(images) {}

  void Paint(const engine::Camera& camera, const std::vector<WorldPiece>& pieces, DepthRaster& raster);
  // Shapes are drawn from their corners, each transformed once (the default): a shape wholly
  // outside the view is left out and one wholly inside the guard band is filled without
  // cutting its triangles. Off, every triangle is transformed and cut on its own; the picture
  // is the same to the bit.
  void SetFastShapes(bool on) { fastShapes_ = on; }

 private:
  struct View;
  struct Blended {
    int sortingOrder;
    float depth;
    std::uint64_t creationOrder;
    std::function<void()> draw;
  };

  // A shape's corner in world and clip space, and on the output when it is inside the view.
  struct Corner {
    glm::vec4 world;
    glm::vec4 clip;
    RasterVertex projected;
  };
  // Where a shape's corners lie: beyond one side of the view, within the guard band and in
  // front of the camera, or neither (its triangles are cut).
  enum class Placement { Outside, Inside, Clipped };

  void DrawMesh(const engine::MeshRendererBase& renderer, const View& view, DepthRaster& raster);
  // Transforms the shape's corners into corners_.
  Placement PlaceCorners(const MeshTriangles& shape, const glm::mat4& model, const View& view);
  void DrawSprite(const engine::SpriteRenderer& renderer, const View& view, DepthRaster& raster);
  void DrawBurst(const engine::ParticleSystem& particles, const View& view, DepthRaster& raster);
  void DrawCover(const engine::EraseSurface& surface, const View& view, DepthRaster& raster);

  TextureImages& images_;
  std::vector<Blended> blended_;
  std::vector<std::uint8_t> coverPixels_;
  std::vector<Corner> corners_;
  bool fastShapes_ = true;
};

}  // namespace desktop
