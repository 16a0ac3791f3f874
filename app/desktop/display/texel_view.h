#pragma once

#include <cstdint>

namespace desktop {

// Read-only 8-bit RGBA pixels of a texture, rows from the bottom up (pixel 0, 0 is the lower
// left, as engine textures and sprite rectangles have it). Views of one texture with the same
// version show the same pixels; the version goes up when they change.
struct TexelView {
  int width = 0;
  int height = 0;
  const std::uint8_t* rgba = nullptr;
  std::uint64_t version = 0;

  // Whether there are pixels to read, and how many bytes they take.
  explicit operator bool() const { return rgba && width > 0 && height > 0; }
  std::size_t byteCount() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4; }
};

}  // namespace desktop
