#include "app/desktop/display/offscreen_renderer.h"

#include <stdexcept>
#include <string>

#include "engine/screen/screen.h"

namespace desktop {

OffscreenRenderer::OffscreenRenderer() = default;

OffscreenRenderer::~OffscreenRenderer() { Release(); }

void OffscreenRenderer::Release() {
  frame_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  surface_ = nullptr;
}

void OffscreenRenderer::SetFastPaths(bool on) {
  fastPaths_ = on;
  if (frame_) frame_->SetFastPaths(on);
}

PixelImage OffscreenRenderer::Render(ScreenOverlay* overlay) {
  const int width = engine::Screen::width(), height = engine::Screen::height();
  if (!surface_ || surface_->w != width || surface_->h != height) {
    Release();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
      const std::string reason = SDL_GetError();
      Release();
      throw std::runtime_error("cannot make an offscreen " + std::to_string(width) + "x" + std::to_string(height) +
                               " surface: " + reason);
    }
    frame_ = std::make_unique<FrameRenderer>(renderer_);
    frame_->SetFastPaths(fastPaths_);
  }
  frame_->Draw(overlay);
  PixelImage image(width, height);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.data(), image.pitch()) != 0) {
    throw std::runtime_error(std::string("cannot read the offscreen frame: ") + SDL_GetError());
  }
  return image;
}

}  // namespace desktop
