// PNG and JPEG decoding of downloaded and shipped images, within the decoder's limits.
#include <cstdlib>

#include "engine/rendering/image_decoding.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Smaller limits than the default keep each run fast; the checks are the same.
  const engine::ImageLimits limits{.maxWidth = 2048, .maxHeight = 2048, .maxDecodedBytes = std::size_t{8} << 20};
  try {
    const auto image = engine::DecodeImage({data, size}, limits);
    if (image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
      std::abort();
    }
  } catch (const engine::ImageDecodeError&) {
  }
  return 0;
}
