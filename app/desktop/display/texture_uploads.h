#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <SDL.h>

#include "app/desktop/display/texel_view.h"
#include "app/desktop/display/texture_images.h"
#include "app/desktop/display/warn_once.h"

namespace desktop {

// Engine textures as SDL textures of one renderer. A texture is uploaded when first shown and
// again whenever its pixels' version differs from the one uploaded last (engine textures can
// be written to at any time), and dropped once the engine texture is gone or was not shown for
// a while. SDL textures have their rows from the top, as SDL expects (its
// software renderer misplaces textures drawn upside down by a texel), so the engine's
// bottom-up rows are turned over on upload.
class TextureUploads {
 public:
  // All three are borrowed and must outlive it; the destructor frees every SDL texture made.
  TextureUploads(SDL_Renderer* renderer, TextureImages& images, WarnOnce& warn);
  ~TextureUploads();
  TextureUploads(const TextureUploads&) = delete;
  TextureUploads& operator=(const TextureUploads&) = delete;

  // Null when the texture has no pixels the display knows of or SDL cannot hold it (warned
  // once). Owned here; valid until the EndFrame that drops it.
  SDL_Texture* Find(const std::shared_ptr<engine::Texture>& texture);
  // A texture of pixels that live for this frame only; null for empty pixels or when SDL
  // cannot make or fill it (warned once).
  SDL_Texture* Transient(const TexelView& pixels);
  // Drops this frame's transient textures and what was not shown for 300 frames or is gone.
  void EndFrame();

 private:
  struct Entry {
    std::weak_ptr<engine::Texture> source;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::optional<std::uint64_t> uploaded;  // the version of the pixels the SDL texture holds
    std::uint64_t lastUsed = 0;
  };
  // A blending texture of that size; null, warned once, when SDL cannot make it.
  SDL_Texture* Create(int width, int height);
  // Brings the entry's texture to the pixels, remade at a new size; false when that fails.
  bool Upload(Entry& entry, const TexelView& pixels);

  SDL_Renderer* renderer_;
  TextureImages& images_;
  WarnOnce& warn_;
  std::map<const engine::Texture*, Entry> entries_;
  // Writes the pixels rows turned over; false, warned once, when SDL refuses them.
  bool Write(SDL_Texture* texture, const TexelView& pixels);

  std::vector<SDL_Texture*> transient_;
  std::vector<std::uint8_t> turned_;
  std::uint64_t frame_ = 0;
};

}  // namespace desktop
