#pragma once

#include <array>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include <SDL.h>

#include "app/desktop/display/text_painter.h"
#include "app/desktop/display/texture_uploads.h"
#include "app/desktop/display/ui_space.h"
#include "app/desktop/display/warn_once.h"
#include "engine/core/color.h"
#include "engine/screen/rect.h"

namespace engine {
class Canvas;
class EraseSurface;
class Graphic;
class Image;
class RawImage;
class Text;
class Transform;
class UiDocument;
class UiElement;
}  // namespace engine

namespace desktop {

// Draws the UI with SDL's 2D renderer: a root canvas's images (sprite or plain colour, fill
// amount, preserved aspect), raw images, texts (runs in their colours, outline) and
// erase-surface covers, in hierarchy order (children over their parent, later siblings over
// earlier ones), each with its draw colour (tint and canvas group alpha included) and inside
// its masks; and UI documents' elements that have a background image. Elements are drawn
// through their full transform, so scaled and turned elements show as such.
class UiPainter {
 public:
  UiPainter(SDL_Renderer* renderer, TextureUploads& textures, TextPainter& text, WarnOnce& warn);

  void DrawCanvas(const engine::Canvas& canvas);
  void DrawDocument(engine::UiDocument& document);
  // Upright rectangles are filled or copied row by row (the default); off, every element is
  // drawn as triangles, the way turned ones are.
  void SetFastRectangles(bool on) { fastRectangles_ = on; }

 private:
  void DrawBelow(const engine::Transform& at, const CanvasView& view);
  void DrawGraphic(const engine::Graphic& graphic, const CanvasView& view);
  void DrawImage(const engine::Image& image, const UiSpace& space);
  void DrawRawImage(const engine::RawImage& image, const UiSpace& space);
  void DrawText(const engine::Text& text, const UiSpace& space);
  void DrawCover(const engine::EraseSurface& surface, const CanvasView& view);
  void DrawElement(engine::UiElement& element);
  // Output points of a unit square's corners: lower left, upper left, upper right, lower right.
  using Corners = std::array<SDL_FPoint, 4>;
  static Corners CornersOf(const engine::Rect& local, const UiSpace& space);
  // A fan of unit-square points on the square the corners place, with texture coordinates
  // spread over `uv` (as SDL counts them, from the top of the texture).
  void DrawFan(const std::vector<glm::vec2>& fan, const Corners& corners, SDL_Texture* texture, const engine::Rect& uv,
               engine::Color color);
  // The whole square the corners place: as a rectangle when it can be, else as a fan.
  void DrawQuad(const Corners& corners, SDL_Texture* texture, const engine::Rect& uv, engine::Color color);
  // An upright rectangle as one fill (blended only when translucent) or one copy of whole
  // texels, drawn unscaled on the pixel grid when it is within half a pixel of the texels'
  // size; false, having drawn nothing, for any other square.
  bool DrawRectangle(const Corners& corners, SDL_Texture* texture, const engine::Rect& uv, engine::Color color);
  bool SetClip(const std::optional<engine::Rect>& clip);

  SDL_Renderer* renderer_;
  TextureUploads& textures_;
  TextPainter& text_;
  WarnOnce& warn_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<std::uint8_t> coverPixels_;
  bool fastRectangles_ = true;
};

}  // namespace desktop
