/*
 * Feeds the image decoder real, altered and broken PNG and JPEG data and checks the pixels or the
 * error that comes back. Valid files come from the test encoders, and helpers then overwrite the
 * size in a header so that it disagrees with the pixel data. One test covers the layout of the
 * decoded pixels, the other the refusals, each matched by a part of its message.
 */
#include "engine/rendering/image_decoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/rendering/test_images.h"

namespace {

using engine::DecodeImage;
using engine::ImageDecodeError;
using engine::ImageLimits;

// The encoders return text strings while the decoder takes unsigned bytes, so this copies one into
// the other.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> SolidRgb(int width, int height) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 3), 200);
}

// The CRC-32 that PNG chunks carry, worked out bit by bit. The subtraction turns the lowest bit
// into a mask of all ones or all zeros, so the polynomial is applied only when that bit is set.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int size) {
  // Highest byte first: 40000 in four bytes becomes 00 00 9C 40.
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * (size - 1 - i)));
}

// A real PNG whose header claims another size, with the header's checksum made valid again.
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height) {
  auto png = Bytes(testing_support::EncodePng(2, 2, 3, SolidRgb(2, 2)));
  // The signature takes 8 bytes and the chunk length 4, so the type starts at 12. Four bytes of
  // type and 13 of data put the checksum at 29.
  constexpr std::size_t kIhdrType = 12, kIhdrData = 16, kIhdrCrc = 29;
  PutBigEndian(png, kIhdrData, width, 4);
  PutBigEndian(png, kIhdrData + 4, height, 4);
  // Must come after both sizes are written. It covers type and data, 4 + 13 = 17 bytes; with a
  // stale checksum the file could be refused for that and not for its size.
  PutBigEndian(png, kIhdrCrc, Crc32(png.data() + kIhdrType, 17), 4);
  return png;
}

// A real JPEG whose frame header claims another size.
std::vector<std::uint8_t> JpegClaiming(std::uint16_t width, std::uint16_t height) {
  auto jpeg = Bytes(testing_support::EncodeJpeg(8, 8, 3, SolidRgb(8, 8)));
  // The bound keeps the last byte written, at i + 8, inside the data.
  for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      // Two marker bytes, two of length and one of precision come first. JPEG stores the height
      // before the width, the other way round from PNG.
      PutBigEndian(jpeg, i + 5, height, 2);
      PutBigEndian(jpeg, i + 7, width, 2);
      return jpeg;
    }
  }
  ADD_FAILURE() << "the encoder wrote no baseline frame header";
  return jpeg;
}

TEST(ImageDecodingTest, DecodesBothFormatsBottomRowFirst) {
  // Two rows, top red and bottom blue, as the files store them.
  const std::vector<std::uint8_t> rows = {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255};
  for (const std::string& encoded :
       {testing_support::EncodePng(2, 2, 3, rows), testing_support::EncodeJpeg(2, 2, 3, rows)}) {
    const auto image = DecodeImage(Bytes(encoded));
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    ASSERT_EQ(image.rgba.size(), 16u);
    // Each pixel has four bytes, so index 2 is the blue of the first pixel and index 8 the red at
    // the start of the second row. The colour checks use ranges because JPEG does not keep exact
    // values.
    EXPECT_GT(image.rgba[2], 200) << "the bottom row comes first, blue";
    EXPECT_LT(image.rgba[0], 60);
    EXPECT_GT(image.rgba[8], 200) << "then the top row, red";
    // The sources have no alpha, so the decoder must fill it in as opaque.
    EXPECT_EQ(image.rgba[3], 255);
  }
}

TEST(ImageDecodingTest, HostileOrBrokenImagesEndInAClearError) {
  const auto png = Bytes(testing_support::EncodePng(4, 4, 3, SolidRgb(4, 4)));
  const auto jpeg = Bytes(testing_support::EncodeJpeg(16, 16, 3, SolidRgb(16, 16)));
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    ImageLimits limits;
    const char* message;
  };
  // Cases with empty limits use the defaults, and the others tighten a single one: 4 * 4 pixels of
  // 4 bytes make 64, one over the limit of 63. A claim of 4000 x 4000 fits the default size, so
  // that file has to fail on its missing pixel data instead.
  const Case cases[] = {
      {"a PNG claiming 2 GiB of pixels", PngClaiming(40000, 40000), {}, "more than the allowed 8192x8192"},
      {"a PNG claiming a zero width", PngClaiming(0, 5), {}, "PNG"},
      {"a PNG over the byte limit", png, {.maxDecodedBytes = 63}, "64 bytes, more than the allowed 63"},
      {"a PNG over the height limit", png, {.maxHeight = 3}, "4x4, more than the allowed 8192x3"},
      {"a truncated PNG", {png.begin(), png.end() - 20}, {}, "damaged PNG"},
      {"a JPEG claiming 60000 x 60000", JpegClaiming(60000, 60000), {}, "more than the allowed"},
      {"a 9-byte JPEG", {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0xFF, 0xFF}, {}, "JPEG"},
      {"a truncated JPEG", {jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2)}, {}, "JPEG"},
      {"a JPEG claiming more pixels than it holds", JpegClaiming(4000, 4000), {}, "damaged JPEG"},
      {"another format", Bytes("GIF89a......"), {}, "neither PNG nor JPEG"},
      {"nothing", {}, {}, "neither PNG nor JPEG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      DecodeImage(c.bytes, c.limits);
      ADD_FAILURE() << "decoded";
    } catch (const ImageDecodeError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
