#pragma once

#include "engine/rendering/texture_format.h"

namespace Tessarin::Assets {

// How a texture request keeps the decoded texture: pixel format code (engine::TextureFormat),
// mip-map count and colour space.
class ITextureLoadArgs {
 public:
  virtual ~ITextureLoadArgs() = default;
  // An engine::TextureFormat code, the mip count (FullMipChain: down to 1x1) and whether the
  // texture holds linear rather than sRGB colour.
  virtual int Format() const = 0;
  virtual int MipCount() const = 0;
  virtual bool Linear() const = 0;
};

// The arguments as values: an RGBA8 texture with a full mip chain in sRGB unless told otherwise.
class TextureLoadArgs : public ITextureLoadArgs {
 public:
  static constexpr int DefaultFormat = static_cast<int>(engine::TextureFormat::Rgba8);
  // A full mip chain, down to 1x1.
  static constexpr int FullMipChain = -1;

  TextureLoadArgs() = default;
  explicit TextureLoadArgs(int format) : format_(format) {}
  TextureLoadArgs(int format, int mipCount, bool linear) : format_(format), mipCount_(mipCount), linear_(linear) {}

  int Format() const override { return format_; }
  int MipCount() const override { return mipCount_; }
  bool Linear() const override { return linear_; }

 private:
  int format_ = DefaultFormat;
  int mipCount_ = FullMipChain;
  bool linear_ = false;
};

}  // namespace Tessarin::Assets
