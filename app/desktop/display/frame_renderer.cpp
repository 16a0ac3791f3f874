/*
 * Composes a frame from two kinds of drawing: the world is filled in memory by raster_ and shown
 * as a texture, while labels, canvases, documents and controls go to the SDL renderer over it. The
 * raster's colours and depths stay untouched after the world is painted, because the labels and
 * the front layer still need them later in the same Draw.
 */
#include "app/desktop/display/frame_renderer.h"

#include <string>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_update_system.h"
#include "engine/ui_document/ui_document.h"

namespace desktop {

namespace {

// The normalized device depth of the camera canvas plane at `distance` in front of the camera.
float PlaneDepth(const engine::Camera& camera, float distance) {
  // Camera space looks along positive z here. Dividing by w puts the plane on the same scale as
  // the raster's depths, so the two can be compared directly.
  const glm::vec4 clip = camera.projectionMatrix() * glm::vec4(0.0f, 0.0f, distance, 1.0f);
  return clip.z / clip.w;
}

}  // namespace

// Members are built in the order the class declares them, so warn_ and images_ must stay declared
// before the painters that receive them.
FrameRenderer::FrameRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      uploads_(renderer, images_, warn_),
      text_(renderer, warn_),
      ui_(renderer, uploads_, text_, warn_),
      world_(images_),
      labels_(renderer, text_),
      canvas_(renderer, text_, uploads_) {}

// SDL frees a renderer's textures along with it, so this object must be destroyed before the
// renderer it was given.
FrameRenderer::~FrameRenderer() {
  for (Layer* layer : {&worldLayer_, &frontLayer_}) {
    if (layer->texture) SDL_DestroyTexture(layer->texture);
  }
}

void FrameRenderer::SetFastPaths(bool on) {
  ui_.SetFastRectangles(on);
  world_.SetFastShapes(on);
}

void FrameRenderer::Show(Layer& layer, const std::vector<std::uint32_t>& pixels, SDL_BlendMode blend) {
  const int width = raster_.width(), height = raster_.height();
  // The texture is reused until the output size changes. If creation fails, the layer keeps a null
  // texture, so the next call tries again.
  if (!layer.texture || layer.width != width || layer.height != height) {
    if (layer.texture) SDL_DestroyTexture(layer.texture);
    layer = {SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height), width,
             height};
    if (!layer.texture) {
      warn_(std::string("cannot make the world's texture: ") + SDL_GetError());
      return;
    }
  }
  SDL_SetTextureBlendMode(layer.texture, blend);
  SDL_UpdateTexture(layer.texture, nullptr, pixels.data(), width * 4);
  SDL_RenderCopy(renderer_, layer.texture, nullptr, nullptr);
}

void FrameRenderer::Draw(ScreenOverlay* overlay) {
  engine::Engine& engine = engine::Engine::Current();
  raster_.Resize(engine::Screen::width(), engine::Screen::height());
  raster_.Clear(kBackgroundColor);
  // Gathering comes first: the video players, camera and lists used below are all read from
  // scene_.
  scene_.Gather();
  images_.Refresh(scene_.videoPlayers);
  const engine::Camera* camera = scene_.camera;
  if (camera) world_.Paint(*camera, scene_.world, raster_);

  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  Show(worldLayer_, raster_.colors(), SDL_BLENDMODE_NONE);
  if (camera) labels_.Paint(*camera, scene_.labels, raster_);

  std::vector<engine::Canvas*> canvases;
  if (const auto* system = engine.FindSystem<engine::CanvasUpdateSystem>()) canvases = system->CanvasesTopFirst();
  // The list has the topmost canvas first, so it is walked backwards to paint that one last.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const engine::Canvas& canvas = **it;
    ui_.DrawCanvas(canvas);
    if (camera && canvas.viewCamera() == camera &&
        raster_.CopyNearerThan(PlaneDepth(*camera, canvas.planeDistance()), front_)) {
      // Pixels not nearer than the plane are 0, fully transparent, so blending leaves the canvas
      // visible there; copying without blending would wipe it out.
      Show(frontLayer_, front_, SDL_BLENDMODE_BLEND);
    }
  }
  for (engine::UiDocument* document : scene_.documents) ui_.DrawDocument(*document);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  gui_.Paint(canvas_);
  if (overlay) overlay->Paint(canvas_);

  uploads_.EndFrame();
  text_.EndFrame();
}

}  // namespace desktop
