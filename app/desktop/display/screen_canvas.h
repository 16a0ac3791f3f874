#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "app/desktop/display/text_painter.h"
#include "app/desktop/display/texture_uploads.h"
#include "engine/core/color.h"
#include "engine/screen/rect.h"

namespace engine {
class Texture;
}

namespace desktop {

// Flat drawing over a finished frame, in output pixels from the top-left: filled and framed
// rectangles, one-line texts and images. What the engine's GUI layer and the phone's own
// screens are drawn with.
class ScreenCanvas {
 public:
  enum class Align { Left, Centre };

  // All three are borrowed and must outlive the canvas.
  ScreenCanvas(SDL_Renderer* renderer, TextPainter& text, TextureUploads& textures)
      : renderer_(renderer), text_(text), textures_(textures) {}

  // The rectangle in the colour, in the renderer's draw blend mode (the frame renderer sets
  // blending before the canvas draws).
  void Fill(const engine::Rect& area, engine::Color color);
  // The outline of `area`, `thickness` pixels wide, inside it.
  void Frame(const engine::Rect& area, engine::Color color, float thickness);
  // One line of text `pixels` high in the default font, in the middle of `area` (or at its left
  // edge), shrunk to fit its width but not below 6 pixels; nothing for empty text or below 1.
  void Text(const engine::Rect& area, const std::string& text, float pixels, engine::Color color, bool bold = false,
            Align align = Align::Centre);
  // The texture stretched over `area`; false when it has nothing to show.
  bool Image(const engine::Rect& area, const std::shared_ptr<engine::Texture>& texture);

 private:
  SDL_Renderer* renderer_;
  TextPainter& text_;
  TextureUploads& textures_;
};

}  // namespace desktop
