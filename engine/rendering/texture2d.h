#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/rendering/texture.h"

namespace engine {

// An image held in memory as 8-bit RGBA pixels. Pixel (0, 0) is the lower-left corner, as in
// sprite rectangles; rows are stored from the bottom up.
class Texture2D : public Texture {
 public:
  // Transparent black pixels. Both sides must be positive.
  Texture2D(int width, int height);

  // `rgba` holds width * height * 4 bytes, bottom row first.
  static std::shared_ptr<Texture2D> FromPixels(int width, int height, std::vector<std::uint8_t> rgba);
  // Decodes a PNG or JPEG image; throws AssetLoadError naming `name` when it cannot.
  static std::shared_ptr<Texture2D> Decode(std::span<const std::uint8_t> encoded, const std::string& name);
  // Reads and decodes an image file; throws AssetLoadError naming the file when it cannot.
  static std::shared_ptr<Texture2D> Load(const std::filesystem::path& file);

  // Coordinates outside the image throw std::out_of_range.
  Color GetPixel(int x, int y) const;
  // Channels are clamped to [0, 1] and rounded to the nearest 8-bit step.
  void SetPixel(int x, int y, const Color& color);

  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

 private:
  std::size_t Offset(int x, int y) const;

  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
