/*
 * Writes small images to a temporary directory, loads them through Texture2D and checks size, name
 * and pixels; other tests build textures in memory. Encoders take rows from the top down, while
 * GetPixel and SetPixel count y from the bottom, so expected coordinates are flipped against the
 * input. Colours go through 8-bit channels, so exact comparisons use multiples of 1/255 and JPEG
 * ones a tolerance. Loading on use is checked against an eager load of the same file, and errors
 * by their type, their moment and how often they are logged.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "engine/rendering/texture2d.h"
#include "engine/resources/asset_load_error.h"
#include "tests/engine/rendering/test_images.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

using engine::Color;
using engine::Texture2D;

namespace {

// The temporary stream is destroyed at the end of its statement, which flushes and closes the file
// before Load opens it. Giving the stream a name would leave it open, with bytes possibly still
// buffered, during the load. The file stays in `dir`, so a test can open it again by the same
// name.
std::shared_ptr<Texture2D> LoadWritten(const testing_support::TempDir& dir, const std::string& name,
                                       const std::string& bytes) {
  const auto path = dir.path() / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return Texture2D::Load(path);
}

// Channels are checked one by one without stopping, so a failure shows which of them differ. A
// tolerance of 0 demands equal values.
void ExpectColorNear(const Color& actual, const Color& expected, float tolerance) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(Texture2DTest, APngDecodesToRgbaWithTheBottomRowFirst) {
  testing_support::TempDir dir;
  // Grey and alpha, top row first, as the file stores it.
  const std::vector<std::uint8_t> greyAlpha = {0, 255, 128, 255, 255, 0,  //
                                               10, 20, 30, 40, 50, 60};
  // 3 wide, 2 high, 2 channels: 12 bytes in. The file's second row, starting with 10, 20, becomes
  // y = 0 and its first row y = 1.
  const auto texture = LoadWritten(dir, "grey.png", testing_support::EncodePng(3, 2, 2, greyAlpha));
  EXPECT_EQ(texture->width(), 3);
  EXPECT_EQ(texture->height(), 2);
  EXPECT_EQ(texture->name(), "grey");
  // Grey is spread over red, green and blue while alpha stays apart: the bytes 10, 20 give (10,
  // 10, 10, 20) / 255.
  const auto grey = [](int value, int alpha) {
    return Color(value / 255.0f, value / 255.0f, value / 255.0f, alpha / 255.0f);
  };
  EXPECT_EQ(texture->GetPixel(0, 0), grey(10, 20));
  EXPECT_EQ(texture->GetPixel(2, 0), grey(50, 60));
  EXPECT_EQ(texture->GetPixel(0, 1), grey(0, 255));
  EXPECT_EQ(texture->GetPixel(1, 1), grey(128, 255));
  EXPECT_EQ(texture->GetPixel(2, 1), grey(255, 0));
}

TEST(Texture2DTest, AJpegDecodesWithItsQuadrantsInPlace) {
  testing_support::TempDir dir;
  // Quadrants are 8 by 8 pixels, the size of a JPEG block, so their edges fall on block borders.
  constexpr int kSide = 16;
  // Top left red, top right green, bottom left blue, bottom right white.
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Here y counts from the top, as the encoder expects, so y < 8 is the upper half.
      const bool top = y < kSide / 2, left = x < kSide / 2;
      const std::array<std::uint8_t, 3> pixel = top ? (left ? std::array<std::uint8_t, 3>{255, 0, 0}
                                                            : std::array<std::uint8_t, 3>{0, 255, 0})
                                                    : (left ? std::array<std::uint8_t, 3>{0, 0, 255}
                                                            : std::array<std::uint8_t, 3>{255, 255, 255});
      rgb.insert(rgb.end(), pixel.begin(), pixel.end());
    }
  }
  const auto texture = LoadWritten(dir, "quadrants.jpg", testing_support::EncodeJpeg(kSide, kSide, 3, rgb));
  // Stops on a wrong size, since the pixel reads below rely on coordinates up to 12 being inside.
  ASSERT_EQ(texture->width(), kSide);
  ASSERT_EQ(texture->height(), kSide);
  // JPEG is lossy; 0.08 allows about 20 of 255 steps a channel, far less than the gap between the
  // four colours.
  constexpr float kJpegTolerance = 0.08f;
  // y = 12 from the bottom is row 15 - 12 = 3 from the top, hence the red quadrant. The samples at
  // 3 and 12 keep away from the borders between 7 and 8, where colours may bleed.
  ExpectColorNear(texture->GetPixel(3, 12), Color::Red(), kJpegTolerance);
  ExpectColorNear(texture->GetPixel(12, 12), Color::Green(), kJpegTolerance);
  ExpectColorNear(texture->GetPixel(3, 3), Color::Blue(), kJpegTolerance);
  ExpectColorNear(texture->GetPixel(12, 3), Color::White(), kJpegTolerance);
}

TEST(Texture2DTest, PixelsSetAndReadBackInEightBitSteps) {
  const auto texture = Texture2D::FromPixels(2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(texture->GetPixel(1, 0), Color(5 / 255.0f, 6 / 255.0f, 7 / 255.0f, 8 / 255.0f));
  // Out-of-range channels are clamped, 1.5 to 1 and -1 to 0, and the rest rounded to the nearest
  // step: 0.5 * 255 = 127.5 is stored as 128.
  texture->SetPixel(0, 0, Color(1.5f, 0.5f, -1.0f, 1.0f));
  EXPECT_EQ(texture->GetPixel(0, 0), Color(1.0f, 128 / 255.0f, 0.0f, 1.0f));
  EXPECT_EQ(texture->pixels()[0], 255);
  // Reads the last pixel of a texture nobody has written to: new storage starts out as
  // Color::Clear().
  EXPECT_EQ(Texture2D(3, 2).GetPixel(2, 1), Color::Clear());
}

TEST(Texture2DTest, EverySetPixelCountsAsAChangeAndAFailedOneDoesNot) {
  Texture2D texture(2, 2);
  // Counts are compared with this start value, so the test doesn't depend on the number a new
  // texture begins with.
  const std::uint64_t start = texture.version();
  texture.SetPixel(1, 1, Color::White());
  EXPECT_EQ(texture.version(), start + 1);
  // Writing the colour already there still counts; the version tells of writes, not of
  // differences.
  texture.SetPixel(1, 1, Color::White());
  EXPECT_EQ(texture.version(), start + 2);
  // x = 2 is one past the last column. The bounds check has to come before the count, or a refused
  // write would look like a change.
  EXPECT_THROW(texture.SetPixel(2, 0, Color::White()), std::out_of_range);
  EXPECT_EQ(texture.version(), start + 2);
}

TEST(Texture2DTest, BadInputIsRefusedWithAClearError) {
  testing_support::TempDir dir;
  EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
  // 2 by 2 pixels of 4 bytes need 16 bytes, not 3.
  EXPECT_THROW(Texture2D::FromPixels(2, 2, {1, 2, 3}), std::invalid_argument);
  EXPECT_THROW(Texture2D(2, 2).GetPixel(2, 0), std::out_of_range);
  EXPECT_THROW(Texture2D(2, 2).SetPixel(0, -1, Color::Red()), std::out_of_range);
  // Caught by hand rather than with EXPECT_THROW because the message matters too: it has to name
  // the file.
  try {
    LoadWritten(dir, "broken.png", "\x89PNG not really");
    FAIL() << "a corrupt image decoded";
  } catch (const engine::AssetLoadError& error) {
    EXPECT_NE(std::string(error.what()).find("broken.png"), std::string::npos) << error.what();
  }
  EXPECT_THROW(Texture2D::Load(dir.path() / "absent.png"), engine::AssetLoadError);
}

// A picture loaded on use has its header's size at once and, at its first use, the pixels an
// eager load gives; one damaged past its header is an error then, and transparent.
TEST(Texture2DTest, ATextureLoadedOnUseDecodesAtItsFirstUseAsAnEagerLoadDoes) {
  testing_support::TempDir dir;
  std::vector<std::uint8_t> rgb;
  // Red runs from 0 to 127 over the 128 pixels, so a swapped row or a shifted offset would show.
  for (int i = 0; i < 16 * 8; ++i) rgb.insert(rgb.end(), {static_cast<std::uint8_t>(i), 90, 200});
  for (const std::string name : {"face.png", "face.jpg"}) {
    SCOPED_TRACE(name);
    const std::string encoded =
        name.ends_with(".png") ? testing_support::EncodePng(16, 8, 3, rgb) : testing_support::EncodeJpeg(16, 8, 3, rgb);
    // The eager load also writes the file that LoadOnUse opens next, so it has to come first.
    const auto eager = LoadWritten(dir, name, encoded);
    const auto onUse = Texture2D::LoadOnUse(dir.path() / name);
    EXPECT_EQ(onUse->width(), 16);
    EXPECT_EQ(onUse->height(), 8);
    EXPECT_EQ(onUse->name(), "face");
    // This read is the first use and sets off the decoding; size and name were answered before it.
    // Both textures decode the same bytes, so even the JPEG has to match with no tolerance.
    ExpectColorNear(onUse->GetPixel(3, 5), eager->GetPixel(3, 5), 0.0f);
    EXPECT_EQ(onUse->pixels(), eager->pixels());
  }

  std::string cut = testing_support::EncodePng(16, 8, 3, rgb);
  cut.resize(cut.size() - 20);  // the end of its pixel data and the end chunk
  std::ofstream(dir.path() / "cut.png", std::ios::binary) << cut;
  testing_support::LogCapture log;
  // The header is intact, so opening succeeds and logs nothing; the damage shows only when
  // pixels() needs the data.
  const auto damaged = Texture2D::LoadOnUse(dir.path() / "cut.png");
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
  EXPECT_EQ(damaged->pixels(), std::vector<std::uint8_t>(16 * 8 * 4, 0));
  EXPECT_EQ(log.Count(engine::LogType::Error, "cut.png"), 1);
  // A second use must not decode and log again: the count stays at 1.
  damaged->GetPixel(0, 0);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);

  std::ofstream(dir.path() / "text.png", std::ios::binary) << "not a picture";
  // Without a readable header there is no size to report, so this fails at once instead of at the
  // first use.
  EXPECT_THROW(Texture2D::LoadOnUse(dir.path() / "text.png"), engine::AssetLoadError);
  EXPECT_THROW(Texture2D::LoadOnUse(dir.path() / "absent.png"), engine::AssetLoadError);
}

}  // namespace

TEST(Texture2DTest, StorageKeepsSupportedFormatsAndBoundsTheMipChain) {
  Texture2D texture(5, 3);
  // Halving 5x3 with rounding down gives 5x3, 2x1, 1x1: three levels.
  EXPECT_EQ(texture.FullMipChain(), 3);
  EXPECT_EQ(texture.format(), engine::TextureFormat::Rgba8);
  EXPECT_EQ(texture.mipCount(), 1);
  // The format is a plain int so that numbers outside the enum can be passed too.
  struct Case {
    int format;
    int mipCount;
    engine::TextureFormat keptFormat;
    int keptMipCount;
  };
  const Case cases[] = {
      {static_cast<int>(engine::TextureFormat::Rgb8), 2, engine::TextureFormat::Rgb8, 2},
      {static_cast<int>(engine::TextureFormat::Gray8), -1, engine::TextureFormat::Gray8, 3},
      {static_cast<int>(engine::TextureFormat::CompressedBlocks4x4), 0, engine::TextureFormat::Rgba8, 3},
      {12345, 99, engine::TextureFormat::Rgba8, 3},
  };
  // One texture goes through all rows, so the Rgba8 fallback after the Gray8 row shows that an
  // unsupported format doesn't leave the previous one in place. Counts of -1 and 0 ask for the
  // full chain, and 99 is cut to its 3 levels.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    texture.SetStorage(c.format, c.mipCount, true);
    EXPECT_EQ(texture.format(), c.keptFormat);
    EXPECT_EQ(texture.mipCount(), c.keptMipCount);
    EXPECT_TRUE(texture.linear());
  }
  EXPECT_FALSE(engine::IsTextureFormatSupported(static_cast<int>(engine::TextureFormat::CompressedBlocks8x8)));
}
