/*
 * Filters pixels in place, lists the pixels around a point and rotates textures. The two
 * neighbourhood filters read from a copy of the grid and write to the original, so pixels already
 * written cannot influence later ones. Colour channels are handled in a shared loop over member
 * pointers, with results clamped back to a byte and alpha set separately.
 */
#include "game/tools/images/texture_manager_extensions.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace FeskTools::Extentions {

namespace {

// A bare cast would wrap: 300 would become 44 instead of 255.
std::uint8_t ClampByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// The weights add up to 1, so byte channels give a result on the same 0 to 255 scale.
float Luminance(float r, float g, float b) { return 0.3f * r + 0.59f * g + 0.11f * b; }

constexpr std::uint8_t Color32::*kChannels[] = {&Color32::r, &Color32::g, &Color32::b};

}  // namespace

void TextureManagerExtensions::ConvertToBlackWhite(std::vector<Color32>& colors) {
  for (Color32& pixel : colors) {
    // The cast drops the fraction: (200, 100, 50) gives 60 + 59 + 5.5 = 124.5, stored as 124.
    const auto g = static_cast<std::uint8_t>(Luminance(pixel.r, pixel.g, pixel.b));
    pixel = {g, g, g, 255};
  }
}

void TextureManagerExtensions::ApplyLaplacian(PixelGrid& grid) {
  const PixelGrid source = grid;
  for (int row = 0; row < source.rows(); ++row) {
    for (int column = 0; column < source.columns(); ++column) {
      Color32& out = grid.at(row, column);
      for (const auto channel : kChannels) {
        const int sum = (source.Clamped(row - 1, column).*channel) + (source.Clamped(row + 1, column).*channel) +
                        (source.Clamped(row, column - 1).*channel) + (source.Clamped(row, column + 1).*channel);
        // An even area gives 0 and turns black, while a pixel of 100 among neighbours of 90 gives
        // 400 - 360 = 40.
        out.*channel = ClampByte(4 * (source.at(row, column).*channel) - sum);
      }
      out.a = 255;
    }
  }
}

void TextureManagerExtensions::Unsharp(PixelGrid& grid) {
  const PixelGrid source = grid;
  for (int row = 0; row < source.rows(); ++row) {
    for (int column = 0; column < source.columns(); ++column) {
      Color32 sharpened{0, 0, 0, 255};
      for (const auto channel : kChannels) {
        int sum = 0;
        for (int dr = -1; dr <= 1; ++dr) {
          for (int dc = -1; dc <= 1; ++dc) sum += (source.Clamped(row + dr, column + dc).*channel);
        }
        const int mean = sum / 9;
        // The darker the surroundings, the larger the lift, up to 255 / 8 = 31. A channel of 100
        // with a mean of 95 becomes 100 + 160 / 8 = 120.
        sharpened.*channel = ClampByte((source.at(row, column).*channel) + (255 - mean) / 8);
      }
      // Tested after the lift, so a grey of 150 in an even area becomes 150 + 105 / 8 = 163 and
      // turns white.
      const bool bright = Luminance(sharpened.r, sharpened.g, sharpened.b) > 160.0f;
      grid.at(row, column) = bright ? Color32{255, 255, 255, 255} : sharpened;
    }
  }
}

std::map<int, float> TextureManagerExtensions::GetNeighbourPixels(const PixelGrid& colors, GridPixel pixel, float radius) {
  std::map<int, float> neighbours;
  // Rounding up makes the search square cover the whole circle; the distance test then trims it.
  // Radius 1.5 searches 2 cells each way and, away from the borders, keeps the 3 x 3 block, as a
  // diagonal step has 2 < 2.25 but two steps straight have 4.
  const int reach = static_cast<int>(std::ceil(radius));
  for (int row = std::max(0, pixel.row - reach); row <= std::min(colors.rows() - 1, pixel.row + reach); ++row) {
    for (int column = std::max(0, pixel.column - reach); column <= std::min(colors.columns() - 1, pixel.column + reach);
         ++column) {
      const float dr = static_cast<float>(row - pixel.row);
      const float dc = static_cast<float>(column - pixel.column);
      // Being strict, radius 1 keeps just the centre pixel and radius 0 keeps none.
      if (dr * dr + dc * dc < radius * radius) neighbours.emplace(row * colors.columns() + column, radius);
    }
  }
  return neighbours;
}

std::shared_ptr<engine::Texture2D> TextureManagerExtensions::RotateImage(const engine::Texture2D& originTexture, float angle) {
  const int width = originTexture.width();
  const int height = originTexture.height();
  auto rotated = std::make_shared<engine::Texture2D>(width, height);
  const float radians = glm::radians(angle);
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  // Pixel positions run from 0 to size - 1, so a width of 3 has its centre at 1, not 1.5.
  const glm::vec2 centre{(width - 1) * 0.5f, (height - 1) * 0.5f};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The source pixel that lands here: the destination turned back by the angle.
      const glm::vec2 d = glm::vec2(x, y) - centre;
      // Working back from the destination visits each target pixel once and leaves no gaps, which
      // pushing source pixels forward could do. At 90 degrees in a 3 x 3 texture, (2, 1) reads
      // from (1, 0).
      const glm::vec2 from = centre + glm::vec2(c * d.x + s * d.y, -s * d.x + c * d.y);
      const int sx = static_cast<int>(std::lround(from.x));
      const int sy = static_cast<int>(std::lround(from.y));
      if (sx >= 0 && sx < width && sy >= 0 && sy < height) rotated->SetPixel(x, y, originTexture.GetPixel(sx, sy));
    }
  }
  return rotated;
}

}  // namespace FeskTools::Extentions
