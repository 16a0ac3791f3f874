#pragma once

#include <memory>

#include <SDL.h>

#include "app/desktop/display/frame_renderer.h"
#include "app/desktop/display/pixel_image.h"

namespace desktop {

// Draws frames of the current engine without a window or a display: into a surface of the
// engine's screen size through SDL's software renderer, with the same code the window uses.
class OffscreenRenderer {
 public:
  OffscreenRenderer();
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // Draws the engine's state now, with the phone's screens of `overlay` over it when given;
  // throws std::runtime_error when SDL cannot make the surface.
  PixelImage Render(ScreenOverlay* overlay = nullptr);
  // See FrameRenderer::SetFastPaths.
  void SetFastPaths(bool on);

 private:
  void Release();

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FrameRenderer> frame_;
  bool fastPaths_ = true;
};

}  // namespace desktop
