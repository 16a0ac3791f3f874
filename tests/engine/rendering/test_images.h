#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/rendering/image_encoding.h"

namespace testing_support {

// Encoders for test images; `pixels` hold `channels` bytes a pixel, top row first.
inline std::string EncodePng(int width, int height, int channels, const std::vector<std::uint8_t>& pixels) {
  return engine::EncodePng(width, height, channels, pixels);
}

inline std::string EncodeJpeg(int width, int height, int channels, const std::vector<std::uint8_t>& pixels) {
  return engine::EncodeJpeg(width, height, channels, pixels);
}

}  // namespace testing_support
