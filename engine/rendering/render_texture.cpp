/*
 * Checks the shape of render textures and recycles temporary ones through a pool that belongs to
 * the current engine. GetTemporary takes a match out of the pool or makes a new texture, and
 * ReleaseTemporary puts it back. The pool holds only released textures; one that is handed out is
 * kept alive by its users, and two flags on the texture itself tell whether it may be returned.
 */
#include "engine/rendering/render_texture.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/engine.h"

namespace engine {

// Released temporaries of one engine, reused by size, depth and format, latest first.
class RenderTexturePool : public EngineSystem {
 public:
  // All four values must match exactly. An invalid size or depth matches nothing pooled, so it
  // reaches the constructor and throws there.
  std::shared_ptr<RenderTexture> Get(int width, int height, int depth, RenderTextureFormat format) {
    for (auto it = released_.rbegin(); it != released_.rend(); ++it) {
      RenderTexture& candidate = **it;
      if (candidate.width() == width && candidate.height() == height && candidate.depth() == depth &&
          candidate.format() == format) {
        // Keeps its own reference, because the erase below destroys the pool's.
        auto texture = *it;
        // A reverse iterator's base() points one element past the one it refers to, so stepping on
        // first gives the forward iterator of this very element.
        released_.erase(std::next(it).base());
        texture->inUse_ = true;
        return texture;
      }
    }
    auto texture = std::make_shared<RenderTexture>(width, height, depth, format);
    texture->SetName("Temporary " + std::to_string(width) + "x" + std::to_string(height));
    texture->temporary_ = true;
    texture->inUse_ = true;
    return texture;
  }

  void Release(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture->temporary_) {
      Debug::LogWarning("RenderTexture::ReleaseTemporary: '" + texture->name() + "' is not a temporary texture");
      return;
    }
    // Without this check a second release would pool the texture twice, and two later callers
    // could be given the same one at once.
    if (!texture->inUse_) {
      Debug::LogWarning("RenderTexture::ReleaseTemporary: '" + texture->name() + "' was already released");
      return;
    }
    texture->inUse_ = false;
    // The name and contents stay as they were, so the next user must not expect a blank texture.
    released_.push_back(texture);
  }

 private:
  std::vector<std::shared_ptr<RenderTexture>> released_;
};

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture(width, height), depth_(depth), format_(format) {
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument("a render texture needs a positive size, not " + std::to_string(width) + "x" +
                                std::to_string(height));
  }
  if (depth != 0 && depth != 16 && depth != 24 && depth != 32) {
    throw std::invalid_argument("a render texture's depth buffer has 0, 16, 24 or 32 bits, not " +
                                std::to_string(depth));
  }
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format) {
  return Engine::Current().GetSystem<RenderTexturePool>().Get(width, height, depth, format);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
  // A null texture is ignored without a warning.
  if (texture) Engine::Current().GetSystem<RenderTexturePool>().Release(texture);
}

}  // namespace engine
