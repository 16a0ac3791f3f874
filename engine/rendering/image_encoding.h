#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Encoders for the desktop's screenshots and for test images. `pixels` hold `channels` bytes a
// pixel (1 grey, 2 grey and alpha, 3 RGB, 4 RGBA), rows top first, `rowBytes` apart (0: packed).
// Both throw std::invalid_argument for a bad size or channel count and std::runtime_error when
// the library refuses.
std::string EncodePng(int width, int height, int channels, std::span<const std::uint8_t> pixels, int rowBytes = 0);
// JPEG has no alpha: 1 or 3 channels only. `quality` runs from 1 to 100.
std::string EncodeJpeg(int width, int height, int channels, std::span<const std::uint8_t> pixels, int quality = 100);

}  // namespace engine
