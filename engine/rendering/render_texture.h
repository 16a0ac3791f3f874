#pragma once

#include <memory>

#include "engine/rendering/texture.h"

namespace engine {

enum class RenderTextureFormat { RGBA8, RGB565, RGBA16F, Depth };

// A texture that something renders into (a camera, a video player). It holds no pixels here:
// the desktop app draws into it.
class RenderTexture : public Texture {
 public:
  // `depth` is the depth buffer's bit count: 0, 16, 24 or 32. Other values and a non-positive
  // size throw std::invalid_argument.
  RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::RGBA8);

  // As made; isTemporary is true for the pool's textures (GetTemporary).
  int depth() const { return depth_; }
  RenderTextureFormat format() const { return format_; }
  bool isTemporary() const { return temporary_; }

  // A texture of the running engine's pool: a released one of the same size, depth and format
  // when there is one, otherwise a new one.
  static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                                     RenderTextureFormat format = RenderTextureFormat::RGBA8);
  // Gives a temporary texture back to the pool. Releasing one twice, or one that did not come
  // from GetTemporary, is reported as a warning and changes nothing.
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

 private:
  friend class RenderTexturePool;

  int depth_;
  RenderTextureFormat format_;
  bool temporary_ = false;
  bool inUse_ = false;
};

}  // namespace engine
