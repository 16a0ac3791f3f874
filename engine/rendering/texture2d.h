#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/rendering/texture.h"
#include "engine/rendering/texture_format.h"

namespace engine {

// An image held in memory as 8-bit RGBA pixels. Pixel (0, 0) is the lower-left corner, as in
// sprite rectangles; rows are stored from the bottom up.
class Texture2D : public Texture {
 public:
  // Transparent black pixels. Both sides must be positive.
  Texture2D(int width, int height);
  ~Texture2D() override;

  // `rgba` holds width * height * 4 bytes, bottom row first.
  static std::shared_ptr<Texture2D> FromPixels(int width, int height, std::vector<std::uint8_t> rgba);
  // Decodes a PNG or JPEG image within the default ImageLimits; throws AssetLoadError naming
  // `name` and the reason when it cannot.
  static std::shared_ptr<Texture2D> Decode(std::span<const std::uint8_t> encoded, const std::string& name);
  // Reads and decodes an image file; throws AssetLoadError naming the file when it cannot.
  static std::shared_ptr<Texture2D> Load(const std::filesystem::path& file);
  // Reads an image file and its header's size now, and decodes its pixels on their first use
  // (pixels, GetPixel, SetPixel), for the many pictures of the content a run may never draw.
  // Throws AssetLoadError when the file cannot be read or its header is not a PNG or JPEG one
  // within the default ImageLimits; a file damaged past its header logs an error at that first
  // use and leaves the pixels transparent. Main thread only, as the content's registries are.
  static std::shared_ptr<Texture2D> LoadOnUse(const std::filesystem::path& file);

  // Coordinates outside the image throw std::out_of_range.
  Color GetPixel(int x, int y) const;
  // Channels are clamped to [0, 1] and rounded to the nearest 8-bit step.
  void SetPixel(int x, int y, const Color& color);

  // width * height * 4 bytes of RGBA, bottom row first.
  const std::vector<std::uint8_t>& pixels() const {
    if (pending_) DecodePending();
    return pixels_;
  }
  // Counts the changes to the pixels: it goes up with every SetPixel, so equal versions of one
  // texture mean equal pixels.
  std::uint64_t version() const { return version_; }

  // How the texture is held: its format (Rgba8 unless set), its mip-map level count (1 unless
  // set) and whether its colours are linear rather than sRGB.
  TextureFormat format() const { return format_; }
  int mipCount() const { return mipCount_; }
  bool linear() const { return linear_; }
  // A format this platform does not support is kept as Rgba8. A mip count below 1 asks for the
  // full chain down to 1x1; a larger count than the full chain is cut to it.
  void SetStorage(int format, int mipCount, bool linear);
  // The levels of a full mip chain for the texture's size.
  int FullMipChain() const;

 private:
  struct Pending;
  Texture2D(int width, int height, std::unique_ptr<Pending> pending);
  std::size_t Offset(int x, int y) const;
  void DecodePending() const;

  mutable std::vector<std::uint8_t> pixels_;
  // The encoded file of a texture loaded on use, until its pixels are first asked for.
  mutable std::unique_ptr<Pending> pending_;
  std::uint64_t version_ = 0;
  TextureFormat format_ = TextureFormat::Rgba8;
  int mipCount_ = 1;
  bool linear_ = false;
};

}  // namespace engine
