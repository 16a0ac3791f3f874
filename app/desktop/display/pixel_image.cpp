/*
 * Allocates a zeroed pixel buffer for a checked size and reads single pixels back as colours with
 * channels from 0 to 1.
 */
#include "app/desktop/display/pixel_image.h"

#include <stdexcept>
#include <string>

namespace desktop {

PixelImage::PixelImage(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument("an image needs a positive size, not " + std::to_string(width) + "x" +
                                std::to_string(height));
  }
  // Widened before multiplying, so a large image does not overflow int.
  rgba_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

engine::Color PixelImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside a " +
                            std::to_string(width_) + "x" + std::to_string(height_) + " image");
  }
  // Four bytes per pixel, row after row: in an image 4 wide, pixel (1, 2) starts at byte (2 * 4 +
  // 1) * 4 = 36.
  const std::uint8_t* p = rgba_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace desktop
