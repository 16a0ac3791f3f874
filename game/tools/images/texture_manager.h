#pragma once

#include <memory>
#include <vector>

#include "engine/rendering/sprite.h"
#include "engine/rendering/texture2d.h"
#include "game/tools/images/pixel_grid.h"

namespace FeskTools {

// Sprites from textures and the turns and mirrors of pixel grids.
class TextureManager {
 public:
  // A sprite over the whole texture, pivot at its centre.
  static std::shared_ptr<engine::Sprite> CreateSprite(const std::shared_ptr<engine::Texture2D>& texture);
  // A flat bottom-up array as a grid [height, width]: element k goes to row height - 1 - k /
  // width, column k mod width. std::invalid_argument when the sizes disagree.
  static PixelGrid ConvertTo2Dimension(const std::vector<Color32>& array, int width, int height);
  // The inverse of ConvertTo2Dimension.
  static std::vector<Color32> ConvertTo1Dimension(const PixelGrid& colors);
  // [H, W] to [W, H]: result[i, j] = grid[H - 1 - j, i].
  static PixelGrid RotateClockWiseAsync(const PixelGrid& grid);
  // [H, W] to [W, H]: result[i, j] = grid[j, W - 1 - i].
  static PixelGrid RotateCounterClockWiseAsync(const PixelGrid& grid);
  // result[i, j] = grid[i, W - 1 - j].
  static PixelGrid MirrorAxisYAsync(const PixelGrid& grid);
};

}  // namespace FeskTools
