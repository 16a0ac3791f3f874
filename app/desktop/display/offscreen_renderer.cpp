/*
 * Keeps a software surface, an SDL renderer on it and a frame renderer on that, reusing all three
 * while the engine's screen size stays the same and rebuilding them together when it changes. A
 * render draws one frame, flushes it to the surface and copies the pixels row by row into an RGBA
 * image the caller owns.
 */
#include "app/desktop/display/offscreen_renderer.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/screen/screen.h"

namespace desktop {

OffscreenRenderer::OffscreenRenderer() = default;

OffscreenRenderer::~OffscreenRenderer() { Release(); }

// Takes things down in the reverse order of their making, since each was built on the next.
// Resetting the pointers makes a second call harmless.
void OffscreenRenderer::Release() {
  frame_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  surface_ = nullptr;
}

void OffscreenRenderer::SetFastPaths(bool on) {
  // Remembered here as well, because Render makes a new frame renderer after a size change and has
  // to pass the setting on.
  fastPaths_ = on;
  if (frame_) frame_->SetFastPaths(on);
}

PixelImage OffscreenRenderer::Render(ScreenOverlay* overlay) {
  const int width = engine::Screen::width(), height = engine::Screen::height();
  if (!surface_ || surface_->w != width || surface_->h != height) {
    Release();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // Also catches a failed surface, as Release left renderer_ null.
    if (!renderer_) {
      // Copied before Release, whose SDL calls could replace the error text.
      const std::string reason = SDL_GetError();
      Release();
      throw std::runtime_error("cannot make an offscreen " + std::to_string(width) + "x" + std::to_string(height) +
                               " surface: " + reason);
    }
    frame_ = std::make_unique<FrameRenderer>(renderer_);
    frame_->SetFastPaths(fastPaths_);
  }
  frame_->Draw(overlay);
  // The surface is read directly: SDL's general conversion of read pixels costs several times
  // this loop.
  if (SDL_RenderFlush(renderer_) != 0 || SDL_LockSurface(surface_) != 0) {
    throw std::runtime_error(std::string("cannot read the offscreen frame: ") + SDL_GetError());
  }
  PixelImage image(width, height);
  for (int y = 0; y < height; ++y) {
    // Rows are found by the surface's own pitch, which may be larger than width * 4.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) +
                                                             static_cast<std::size_t>(y) * surface_->pitch);
    std::uint8_t* out = image.data() + static_cast<std::size_t>(y) * image.pitch();
    for (int x = 0; x < width; ++x, out += 4) {
      const std::uint32_t argb = row[x];
      // A pixel 0xFF102030 becomes the word 0xFF302010, which a little-endian machine stores as
      // the bytes 10 20 30 FF. Other machines write the four bytes one by one.
      if constexpr (std::endian::native == std::endian::little) {
        // The bytes R, G, B, A as one word: red and blue trade places.
        const std::uint32_t rgba = (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
        // memcpy writes the word without assuming that the byte buffer is aligned for it.
        std::memcpy(out, &rgba, 4);
      } else {
        out[0] = static_cast<std::uint8_t>(argb >> 16);
        out[1] = static_cast<std::uint8_t>(argb >> 8);
        out[2] = static_cast<std::uint8_t>(argb);
        out[3] = static_cast<std::uint8_t>(argb >> 24);
      }
    }
  }
  SDL_UnlockSurface(surface_);
  return image;
}

}  // namespace desktop
