#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/rendering/texture2d.h"
#include "game/tools/images/pixel_grid.h"

namespace FeskTools::Extentions {

// A place in a pixel grid.
struct GridPixel {
  int row = 0;
  int column = 0;
};

// Filters over pixel grids and textures. Each filter reads the picture as it was before it
// began, with pixels past the border taken from the nearest edge.
class TextureManagerExtensions {
 public:
  // Every pixel becomes grey g = trunc(0.3 R + 0.59 G + 0.11 B), opaque.
  static void ConvertToBlackWhite(std::vector<Color32>& colors);
  // Per channel 4 c - (up + down + left + right), clamped to 0 ... 255; opaque.
  static void ApplyLaplacian(PixelGrid& grid);
  // Per channel c + trunc((255 - m) / 8) with m the mean of the 3 x 3 neighbourhood, clamped; a
  // pixel brighter than 160 becomes opaque white.
  static void Unsharp(PixelGrid& grid);
  // The grid pixels strictly inside the circle of `radius` around `pixel`, by flat index (row x
  // width + column), each with the radius.
  static std::map<int, float> GetNeighbourPixels(const PixelGrid& colors, GridPixel pixel, float radius);
  // A texture of the same size showing the source turned by `angle` degrees about its centre
  // (counter-clockwise, nearest pixel); pixels that come from outside the source are clear.
  static std::shared_ptr<engine::Texture2D> RotateImage(const engine::Texture2D& originTexture, float angle);
};

}  // namespace FeskTools::Extentions
