#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

// Images come from servers and vendor SDKs, so a decode never trusts the sizes a file claims:
// width, height and the decoded size are checked before any pixel memory is taken.
struct ImageLimits {
  int maxWidth = 8192;
  int maxHeight = 8192;
  std::size_t maxDecodedBytes = std::size_t{128} << 20;  // RGBA bytes; a 4096 x 8192 image fits
};

// A decoded image: 8-bit RGBA pixels, bottom row first.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The bytes are not a PNG or JPEG image this decoder accepts; the text says why.
class ImageDecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes a PNG (libpng) or JPEG (libjpeg-turbo) image, told apart by its signature; throws
// ImageDecodeError for another format, a damaged file or a size beyond `limits`.
DecodedImage DecodeImage(std::span<const std::uint8_t> encoded, const ImageLimits& limits = {});

// The width and height a PNG or JPEG image's header claims, read without decoding its pixels
// and checked against `limits`; throws ImageDecodeError as DecodeImage does for the header.
// A file whose header reads may still be damaged further on.
std::pair<int, int> ReadImageSize(std::span<const std::uint8_t> encoded, const ImageLimits& limits = {});

}  // namespace engine
