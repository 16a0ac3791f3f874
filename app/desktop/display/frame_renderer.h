#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "app/desktop/display/depth_raster.h"
#include "app/desktop/display/frame_scene.h"
#include "app/desktop/display/gui_painter.h"
#include "app/desktop/display/label_painter.h"
#include "app/desktop/display/screen_canvas.h"
#include "app/desktop/display/screen_overlay.h"
#include "app/desktop/display/text_painter.h"
#include "app/desktop/display/texture_images.h"
#include "app/desktop/display/texture_uploads.h"
#include "app/desktop/display/ui_painter.h"
#include "app/desktop/display/warn_once.h"
#include "app/desktop/display/world_painter.h"

namespace desktop {

// The colour of the screen where the world shows nothing.
inline constexpr engine::Color kBackgroundColor{0.16f, 0.17f, 0.2f, 1.0f};

// Draws one frame of the current engine's state with an SDL renderer (a window's or a
// software one on a surface), over the engine's screen size:
//   1. the 3D world through the main camera, depth-tested (see WorldPainter);
//   2. the root canvases from the bottom up: camera canvases first, then overlays, each by
//      sorting order and hierarchy; the world in front of a camera canvas of the main
//      camera (nearer than its plane) is drawn again over it;
//   3. UI documents by sorting order, over every canvas;
//   4. the controls of the engine's immediate-mode GUI layer;
//   5. the phone's own screens over the app, when an overlay is given.
// It reads the engine and never changes it.
class FrameRenderer {
 public:
  explicit FrameRenderer(SDL_Renderer* renderer);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  void Draw(ScreenOverlay* overlay = nullptr);
  // The shortcuts for common shapes (upright UI rectangles filled and copied by rows, world
  // shapes drawn from their corners), on by default; off, everything is drawn the general way,
  // which tests compare them with.
  void SetFastPaths(bool on);

 private:
  // A picture of the whole output, shown as one texture.
  struct Layer {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  void Show(Layer& layer, const std::vector<std::uint32_t>& pixels, SDL_BlendMode blend);

  SDL_Renderer* renderer_;
  WarnOnce warn_;
  TextureImages images_;
  TextureUploads uploads_;
  TextPainter text_;
  UiPainter ui_;
  WorldPainter world_;
  LabelPainter labels_;
  GuiPainter gui_;
  ScreenCanvas canvas_;
  FrameScene scene_;
  DepthRaster raster_;
  Layer worldLayer_;
  Layer frontLayer_;
  std::vector<std::uint32_t> front_;
};

}  // namespace desktop
