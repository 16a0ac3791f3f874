/*
 * Builds textures from raw pixels, encoded bytes or files and gives bounds-checked access to their
 * RGBA bytes. Load decodes at once through Decode and FromPixels, while LoadOnUse keeps the
 * encoded file in pending_ and takes only the size from its header. The first pixel access then
 * runs DecodePending, which fills pixels_ from a const method, so both members are mutable. Until
 * then pixels_ is empty, and code in this class must decode before touching it directly.
 */
#include "engine/rendering/texture2d.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/debug.h"
#include "engine/rendering/image_decoding.h"
#include "engine/resources/asset_load_error.h"
#include "engine/resources/content_files.h"


namespace engine {

namespace {

constexpr int kChannels = 4;

void CheckSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument("a texture needs a positive size, not " + std::to_string(width) + "x" +
                                std::to_string(height));
  }
}

}  // namespace

struct Texture2D::Pending {
  std::string encoded;
  std::string file;
};

Texture2D::Texture2D(int width, int height, std::unique_ptr<Pending> pending)
    : Texture(width, height), pending_(std::move(pending)) {}

// Defined here because the unique_ptr member can only destroy Pending where that type is complete.
Texture2D::~Texture2D() = default;

Texture2D::Texture2D(int width, int height) : Texture(width, height) {
  CheckSize(width, height);
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels, 0);
}

std::shared_ptr<Texture2D> Texture2D::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  CheckSize(width, height);
  // Widened before multiplying, so large sides do not overflow int.
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels;
  if (rgba.size() != bytes) {
    throw std::invalid_argument("a " + std::to_string(width) + "x" + std::to_string(height) + " texture needs " +
                                std::to_string(bytes) + " bytes of RGBA pixels, not " + std::to_string(rgba.size()));
  }
  // Not through the public constructor, whose transparent pixels would be thrown away.
  std::shared_ptr<Texture2D> texture(new Texture2D(width, height, nullptr));
  texture->pixels_ = std::move(rgba);
  return texture;
}

std::shared_ptr<Texture2D> Texture2D::Decode(std::span<const std::uint8_t> encoded, const std::string& name) {
  DecodedImage image;
  try {
    image = DecodeImage(encoded);
  } catch (const ImageDecodeError& error) {
    throw AssetLoadError("cannot decode the image " + name + ": " + error.what());
  }
  auto texture = FromPixels(image.width, image.height, std::move(image.rgba));
  texture->SetName(name);
  return texture;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& file) {
  const auto contents = ReadWholeFile(file);
  if (!contents) throw AssetLoadError("cannot read the image file " + file.string());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(contents->data());
  auto texture = Decode({bytes, contents->size()}, file.string());
  // Decode was given the whole path for its error text; the finished texture keeps only the stem,
  // so art/hero.png is named hero.
  texture->SetName(file.stem().string());
  return texture;
}

std::shared_ptr<Texture2D> Texture2D::LoadOnUse(const std::filesystem::path& file) {
  auto contents = ReadWholeFile(file);
  if (!contents) throw AssetLoadError("cannot read the image file " + file.string());
  std::pair<int, int> size;
  try {
    size = ReadImageSize({reinterpret_cast<const std::uint8_t*>(contents->data()), contents->size()});
  } catch (const ImageDecodeError& error) {
    throw AssetLoadError("cannot decode the image " + file.string() + ": " + error.what());
  }
  // The bytes are moved only after the header has been read from them; the path is kept for
  // messages logged at decode time.
  auto pending = std::make_unique<Pending>(Pending{std::move(*contents), file.string()});
  std::shared_ptr<Texture2D> texture(new Texture2D(size.first, size.second, std::move(pending)));
  texture->SetName(file.stem().string());
  return texture;
}

void Texture2D::DecodePending() const {
  // Taking the data out first clears pending_, so a failed decode is logged once and not tried
  // again, and the encoded bytes are freed on return.
  const std::unique_ptr<Pending> pending = std::move(pending_);
  const std::size_t bytes = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * kChannels;
  try {
    DecodedImage image = DecodeImage({reinterpret_cast<const std::uint8_t*>(pending->encoded.data()),
                                      pending->encoded.size()});
    // Callers may already have used the header's size, and Offset indexes by it, so a buffer of
    // another size is refused.
    if (image.width == width_ && image.height == height_) {
      pixels_ = std::move(image.rgba);
      return;
    }
    Debug::LogError("cannot decode the image " + pending->file + ": its pixels are not of the size its header gave");
  } catch (const ImageDecodeError& error) {
    Debug::LogError("cannot decode the image " + pending->file + ": " + error.what());
  }
  // Both failures end here with a buffer of the promised size, which keeps every offset valid.
  pixels_.assign(bytes, 0);
}

bool IsTextureFormatSupported(int format) {
  switch (static_cast<TextureFormat>(format)) {
    case TextureFormat::Gray8:
    case TextureFormat::Rgb8:
    case TextureFormat::Rgba8: return true;
    default: return false;
  }
}

void Texture2D::SetStorage(int format, int mipCount, bool linear) {
  format_ = IsTextureFormatSupported(format) ? static_cast<TextureFormat>(format) : TextureFormat::Rgba8;
  const int full = FullMipChain();
  // For a 256x64 texture the full chain is 9, so 0 gives 9, 20 gives 9 and 3 stays 3.
  mipCount_ = mipCount < 1 ? full : std::min(mipCount, full);
  linear_ = linear;
}

int Texture2D::FullMipChain() const {
  int levels = 1;
  // The longer side decides, halved with rounding down: 300x200 goes 300, 150, 75, 37, 18, 9, 4,
  // 2, 1, which is 9 levels.
  for (int side = std::max(width_, height_); side > 1; side /= 2) ++levels;
  return levels;
}

std::size_t Texture2D::Offset(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                            std::to_string(width_) + "x" + std::to_string(height_) + " texture " + name());
  }
  // A byte index, not a pixel index: in a texture 4 wide, pixel (1, 2) starts at (2 * 4 + 1) * 4 =
  // 36.
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * kChannels;
}

Color Texture2D::GetPixel(int x, int y) const {
  const std::uint8_t* p = pixels().data() + Offset(x, y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  // Decoding later would overwrite the pixel written here.
  if (pending_) DecodePending();
  std::uint8_t* p = pixels_.data() + Offset(x, y);
  p[0] = Color::ChannelToByte(color.r);
  p[1] = Color::ChannelToByte(color.g);
  p[2] = Color::ChannelToByte(color.b);
  p[3] = Color::ChannelToByte(color.a);
  // Reached only after a write; coordinates that throw leave the version unchanged.
  ++version_;
}

}  // namespace engine
