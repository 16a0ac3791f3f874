/*
 * Recognises encoded image bytes by their leading signature and turns them into RGBA pixels
 * through libpng or libjpeg-turbo, or reads the size alone. Both formats follow the same order: a
 * reader object parses the header and owns the library's state, CheckedPixelBytes judges the
 * claimed size, and the pixel buffer is allocated and filled after that. A failure the library
 * reports becomes an ImageDecodeError, and the reader releases the library's state as the stack
 * unwinds.
 */
#include "engine/rendering/image_decoding.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <memory>
#include <string>

namespace engine {

namespace {

constexpr std::size_t kChannels = 4;
constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix) {
  // The length test comes first because std::equal reads as many bytes as the prefix has; empty or
  // shorter input gives false.
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// Checks the claimed size against the limits before the pixel buffer exists.
std::size_t CheckedPixelBytes(long long width, long long height, const ImageLimits& limits) {
  // The long long parameters take libpng's unsigned 32-bit sides and turbojpeg's ints unchanged,
  // so a huge claimed side cannot wrap to a negative one.
  if (width <= 0 || height <= 0) {
    throw ImageDecodeError("the image claims an empty size of " + std::to_string(width) + "x" + std::to_string(height));
  }
  if (width > limits.maxWidth || height > limits.maxHeight) {
    throw ImageDecodeError("the image is " + std::to_string(width) + "x" + std::to_string(height) +
                           ", more than the allowed " + std::to_string(limits.maxWidth) + "x" +
                           std::to_string(limits.maxHeight));
  }
  // Both sides are at most an int, so the product of three fits in 64 bits.
  const auto bytes = static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) * kChannels;
  // Passing both side limits is not enough: under the defaults 8192 x 8192 needs 268,435,456 bytes
  // and is refused, while 4096 x 8192 needs exactly 134,217,728 and passes.
  if (bytes > limits.maxDecodedBytes) {
    throw ImageDecodeError("the decoded image would take " + std::to_string(bytes) + " bytes, more than the allowed " +
                           std::to_string(limits.maxDecodedBytes));
  }
  return static_cast<std::size_t>(bytes);
}

// A PNG whose header has been read; freed with it.
struct PngReader {
  png_image image{};
  explicit PngReader(std::span<const std::uint8_t> encoded) {
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, encoded.data(), encoded.size())) {
      const std::string message = image.message;
      // The destructor does not run for an object whose constructor throws, so this path frees the
      // image itself.
      png_image_free(&image);
      throw ImageDecodeError("not a readable PNG: " + message);
    }
  }
  ~PngReader() { png_image_free(&image); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
};

DecodedImage DecodePng(std::span<const std::uint8_t> encoded, const ImageLimits& limits) {
  PngReader reader(encoded);
  png_image& image = reader.image;
  DecodedImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(CheckedPixelBytes(image.width, image.height, limits));
  // Reading the header left the file's own format here; replacing it asks libpng to convert, so
  // grey, palette and 16-bit files also come out as four 8-bit channels.
  image.format = PNG_FORMAT_RGBA;
  // A negative row stride stores the rows bottom up, as textures hold them.
  const auto stride = -static_cast<png_int_32>(image.width * kChannels);
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), stride, nullptr)) {
    throw ImageDecodeError(std::string("a damaged PNG: ") + image.message);
  }
  return out;
}

// A JPEG whose header has been read.
struct JpegReader {
  // Being a complete member, the handle is destroyed even when the constructor below throws on a
  // bad header.
  std::unique_ptr<void, int (*)(tjhandle)> handle{tjInitDecompress(), tjDestroy};
  unsigned char* data;  // the API is not const-correct; it only reads
  unsigned long size;
  int width = 0, height = 0;

  explicit JpegReader(std::span<const std::uint8_t> encoded)
      : data(const_cast<unsigned char*>(encoded.data())), size(static_cast<unsigned long>(encoded.size())) {
    if (!handle) throw ImageDecodeError("the JPEG decoder cannot start");
    int subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colorspace) != 0) {
      throw Error("not a readable JPEG: ");
    }
  }
  // turbojpeg keeps the error text with the handle, so it is copied into the exception while the
  // reader still lives.
  ImageDecodeError Error(const char* what) const {
    return ImageDecodeError(std::string(what) + tjGetErrorStr2(handle.get()));
  }
};

DecodedImage DecodeJpeg(std::span<const std::uint8_t> encoded, const ImageLimits& limits) {
  JpegReader reader(encoded);
  const int width = reader.width, height = reader.height;
  DecodedImage out;
  out.width = width;
  out.height = height;
  out.rgba.resize(CheckedPixelBytes(width, height, limits));
  // Warnings (a truncated file) are errors, and a progressive file may not spend unbounded
  // time in hundreds of scans.
  const int flags = TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
  // The 0 after the width is the pitch: rows are packed at width * 4 bytes, which matches the size
  // allocated above.
  if (tjDecompress2(reader.handle.get(), reader.data, reader.size, out.rgba.data(), width, 0, height, TJPF_RGBA,
                    flags) != 0) {
    throw reader.Error("a damaged JPEG: ");
  }
  return out;
}

}  // namespace

DecodedImage DecodeImage(std::span<const std::uint8_t> encoded, const ImageLimits& limits) {
  if (StartsWith(encoded, kPngSignature)) return DecodePng(encoded, limits);
  if (StartsWith(encoded, kJpegSignature)) return DecodeJpeg(encoded, limits);
  throw ImageDecodeError("unknown format: neither PNG nor JPEG");
}

std::pair<int, int> ReadImageSize(std::span<const std::uint8_t> encoded, const ImageLimits& limits) {
  std::pair<long long, long long> size;
  if (StartsWith(encoded, kPngSignature)) {
    const PngReader reader(encoded);
    size = {reader.image.width, reader.image.height};
  } else if (StartsWith(encoded, kJpegSignature)) {
    const JpegReader reader(encoded);
    size = {reader.width, reader.height};
  } else {
    throw ImageDecodeError("unknown format: neither PNG nor JPEG");
  }
  // Called for its exceptions, with the byte count dropped. Once it returns, both sides are
  // positive and within int limits, so the casts below lose nothing.
  CheckedPixelBytes(size.first, size.second, limits);
  return {static_cast<int>(size.first), static_cast<int>(size.second)};
}

}  // namespace engine
