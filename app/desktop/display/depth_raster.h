#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "app/desktop/display/texel_view.h"
#include "engine/core/color.h"

namespace desktop {

// A corner of a triangle after projection.
struct RasterVertex {
  glm::vec2 position{0.0f};  // pixels, origin at the top-left
  float depth = 0;           // normalized device depth: -1 on the near plane, 1 on the far one
  float invW = 1;            // 1 / clip w, so texture coordinates follow the perspective
  glm::vec2 uvOverW{0.0f};   // texture coordinate divided by clip w
};

// How a triangle is filled: a colour, optionally times a texture, blended by its alpha.
struct RasterPaint {
  engine::Color color = engine::Color::White();
  TexelView texture;
  bool repeat = true;       // texture coordinates wrap; otherwise they stop at the edges
  bool writeDepth = true;   // opaque surfaces hide what is drawn behind them later
};

// The colour and depth of the 3D world's pixels. SDL's 2D renderer has no depth test, and
// sorting whole objects cannot order a small box against the large table it stands on, so the
// world is filled triangle by triangle here, nearest surface winning, and shown as one image.
class DepthRaster {
 public:
  static constexpr float kEmptyDepth = 2.0f;  // beyond the far plane

  // Pixels of the output; a new size (a negative side counts as 0) empties every pixel and
  // resets the viewport to the whole image, the same size keeps both.
  void Resize(int width, int height);
  // Every pixel to the opaque background with no depth; the viewport stays as it was.
  void Clear(engine::Color background);
  int width() const { return width_; }
  int height() const { return height_; }

  // Pixels whose centres lie inside the triangle (top-left rule) and in front of what was
  // drawn there; a fully transparent texel draws nothing.
  void FillTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const RasterPaint& paint);
  // A blended disc at one depth, tested but not written (a particle).
  void FillDisc(glm::vec2 center, float radius, float depth, engine::Color color);
  // Only draws inside this rectangle of pixels (a camera's viewport); the whole image by default.
  void SetViewport(int x, int y, int width, int height);

  // Pixels as 0xAARRGGBB words, rows from the top.
  const std::vector<std::uint32_t>& colors() const { return colors_; }
  // The depth drawn at a pixel (kEmptyDepth where nothing was); undefined outside the image.
  float DepthAt(int x, int y) const { return depth_[static_cast<std::size_t>(y) * width_ + x]; }
  // Copies the pixels nearer than `depth` into `out` and clears the rest; false when none is.
  bool CopyNearerThan(float depth, std::vector<std::uint32_t>& out) const;

 private:
  void Plot(std::size_t index, float depth, glm::vec4 rgba, bool writeDepth);

  int width_ = 0;
  int height_ = 0;
  int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
  std::vector<std::uint32_t> colors_;
  std::vector<float> depth_;
};

}  // namespace desktop
