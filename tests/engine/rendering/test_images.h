/*
 * Encodes raw pixels as PNG or JPEG in memory through stb_image_write. Its implementation is
 * compiled as static functions into each source file that includes this header, so several tests
 * can include it without clashing symbols.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace testing_support {

// Encoders for test images; `pixels` hold `channels` bytes a pixel, top row first.
inline void AppendBytes(void* context, void* data, int size) {
  // stb may deliver the output in several pieces, so each one is added to the end.
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

inline std::string EncodePng(int width, int height, int channels, const std::vector<std::uint8_t>& pixels) {
  std::string out;
  // The last argument is the row stride: rows are packed without padding, and `pixels` must hold
  // width * height * channels bytes.
  stbi_write_png_to_func(AppendBytes, &out, width, height, channels, pixels.data(), width * channels);
  return out;
}

inline std::string EncodeJpeg(int width, int height, int channels, const std::vector<std::uint8_t>& pixels) {
  std::string out;
  // 100 is the highest quality, which keeps the loss small.
  stbi_write_jpg_to_func(AppendBytes, &out, width, height, channels, pixels.data(), 100);
  return out;
}

}  // namespace testing_support
