/*
 * Compresses raw 8-bit pixels in memory to PNG or JPEG and returns the file's bytes in a string.
 * Both encoders first have CheckedRowBytes prove that the span covers the whole image, since the
 * libraries receive a bare pointer and cannot check its length. Library failures are rethrown with
 * the library's own message.
 */
#include "engine/rendering/image_encoding.h"

#include <png.h>
#include <turbojpeg.h>

#include <memory>
#include <stdexcept>

namespace engine {

namespace {

std::size_t CheckedRowBytes(int width, int height, int channels, std::size_t available, int rowBytes) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("cannot encode an empty image");
  const std::size_t packed = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
  const std::size_t stride = rowBytes > 0 ? static_cast<std::size_t>(rowBytes) : packed;
  // The last row needs no padding after it. For 10 x 4 RGB pixels with rowBytes 32, a row packs to
  // 30 bytes and the span must hold 32 * 3 + 30 = 126.
  if (stride < packed || available < stride * static_cast<std::size_t>(height - 1) + packed) {
    throw std::invalid_argument("the pixels do not cover the image");
  }
  return stride;
}

}  // namespace

std::string EncodePng(int width, int height, int channels, std::span<const std::uint8_t> pixels, int rowBytes) {
  static constexpr png_uint_32 kFormats[] = {PNG_FORMAT_GRAY, PNG_FORMAT_GA, PNG_FORMAT_RGB, PNG_FORMAT_RGBA};
  if (channels < 1 || channels > 4) throw std::invalid_argument("a PNG has 1 to 4 channels");
  const std::size_t stride = CheckedRowBytes(width, height, channels, pixels.size(), rowBytes);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = kFormats[channels - 1];
  // png_image_write_to_memory counts its stride in components, not bytes.
  const auto componentStride = static_cast<png_int_32>(stride);
  // These formats have one byte per component, so the byte stride passes unchanged; being
  // positive, it means top row first.
  png_alloc_size_t size = 0;
  // With a null buffer libpng only reports the size needed; the second call then writes into a
  // string of that size.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), componentStride, nullptr)) {
    throw std::runtime_error(std::string("cannot encode a PNG: ") + image.message);
  }
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), componentStride, nullptr)) {
    throw std::runtime_error(std::string("cannot encode a PNG: ") + image.message);
  }
  out.resize(size);
  return out;
}

std::string EncodeJpeg(int width, int height, int channels, std::span<const std::uint8_t> pixels, int quality) {
  if (channels != 1 && channels != 3) throw std::invalid_argument("a JPEG has 1 or 3 channels");
  const std::size_t stride = CheckedRowBytes(width, height, channels, pixels.size(), 0);
  std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitCompress(), tjDestroy);
  if (!handle) throw std::runtime_error("the JPEG encoder cannot start");
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const int format = channels == 1 ? TJPF_GRAY : TJPF_RGB;
  const int subsampling = channels == 1 ? TJSAMP_GRAY : TJSAMP_444;
  const int result = tjCompress2(handle.get(), pixels.data(), width, static_cast<int>(stride), height, format, &buffer,
                                 &size, subsampling, quality, 0);
  // turbojpeg allocated the buffer, so tjFree must release it. Taking ownership before the result
  // is checked covers the throw as well as the return, which copies the bytes first.
  std::unique_ptr<unsigned char, void (*)(unsigned char*)> owner(buffer, tjFree);
  if (result != 0) throw std::runtime_error(std::string("cannot encode a JPEG: ") + tjGetErrorStr2(handle.get()));
  return std::string(reinterpret_cast<const char*>(buffer), size);
}

}  // namespace engine
