/*
 * Builds sprites over whole textures and rearranges pixels between flat arrays and grids. Flat
 * arrays start with the bottom row while grids start with the top one, so both conversions flip
 * the rows. The turns and the mirror leave their input alone and return a finished new grid,
 * filled by asking for each target cell which source cell belongs there.
 */
#include "game/tools/images/texture_manager.h"

#include <stdexcept>

namespace FeskTools {

std::shared_ptr<engine::Sprite> TextureManager::CreateSprite(const std::shared_ptr<engine::Texture2D>& texture) {
  if (!texture) throw std::invalid_argument("a sprite needs a texture");
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = texture->name();
  sprite->texture = texture;
  sprite->rectPosition = {0.0f, 0.0f};
  sprite->rectSize = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  // The pivot is a fraction of the size, not a pixel position.
  sprite->pivot = {0.5f, 0.5f};
  return sprite;
}

PixelGrid TextureManager::ConvertTo2Dimension(const std::vector<Color32>& array, int width, int height) {
  // Negative sizes are rejected first, since the casts would turn them into huge unsigned values.
  // A zero width passes only with an empty array, so the loop never divides by it.
  if (width < 0 || height < 0 || array.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    throw std::invalid_argument("the array does not hold width x height pixels");
  }
  PixelGrid grid(height, width);
  for (std::size_t k = 0; k < array.size(); ++k) {
    const int index = static_cast<int>(k);
    // For width 3 and height 2, element 4 goes to row 2 - 1 - 4 / 3 = 0, column 4 % 3 = 1.
    grid.at(height - 1 - index / width, index % width) = array[k];
  }
  return grid;
}

std::vector<Color32> TextureManager::ConvertTo1Dimension(const PixelGrid& colors) {
  std::vector<Color32> flat;
  flat.reserve(static_cast<std::size_t>(colors.rows()) * static_cast<std::size_t>(colors.columns()));
  for (int flatRow = 0; flatRow < colors.rows(); ++flatRow) {
    // Starts with the grid's last row to restore the bottom-up order.
    for (int column = 0; column < colors.columns(); ++column) flat.push_back(colors.at(colors.rows() - 1 - flatRow, column));
  }
  return flat;
}

PixelGrid TextureManager::RotateClockWiseAsync(const PixelGrid& grid) {
  const int h = grid.rows();
  const int w = grid.columns();
  // Rows and columns swap, so the result needs w rows and h columns.
  PixelGrid result(w, h);
  for (int i = 0; i < w; ++i) {
    // In a grid of 2 rows and 3 columns, the bottom left cell (1, 0) moves to the top left (0, 0).
    for (int j = 0; j < h; ++j) result.at(i, j) = grid.at(h - 1 - j, i);
  }
  return result;
}

PixelGrid TextureManager::RotateCounterClockWiseAsync(const PixelGrid& grid) {
  const int h = grid.rows();
  const int w = grid.columns();
  PixelGrid result(w, h);
  for (int i = 0; i < w; ++i) {
    // Undoes the clockwise turn: here the top right cell (0, 2) of a 2 x 3 grid moves to (0, 0).
    for (int j = 0; j < h; ++j) result.at(i, j) = grid.at(j, w - 1 - i);
  }
  return result;
}

PixelGrid TextureManager::MirrorAxisYAsync(const PixelGrid& grid) {
  const int h = grid.rows();
  const int w = grid.columns();
  PixelGrid result(h, w);
  for (int i = 0; i < h; ++i) {
    // Columns reverse within their row, so the middle column of an odd width stays put and a
    // second mirroring restores the picture.
    for (int j = 0; j < w; ++j) result.at(i, j) = grid.at(i, w - 1 - j);
  }
  return result;
}

}  // namespace FeskTools
