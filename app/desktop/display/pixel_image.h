#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"

namespace desktop {

// An 8-bit RGBA image with its rows from the top down, as a window shows them: what a frame
// drew, ready to be saved or checked.
class PixelImage {
 public:
  PixelImage() = default;
  // Transparent black; both sides must be positive.
  PixelImage(int width, int height);

  // Its size in pixels (0 for a default-made image, whose data is null), the bytes R, G, B, A
  // of each pixel row after row, and the bytes of one row.
  int width() const { return width_; }
  int height() const { return height_; }
  std::uint8_t* data() { return rgba_.data(); }
  const std::uint8_t* data() const { return rgba_.data(); }
  int pitch() const { return width_ * 4; }

  // Column x from the left, row y from the top; outside the image throws std::out_of_range.
  engine::Color At(int x, int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace desktop
