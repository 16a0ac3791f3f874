/*
 * Fits a line of text to a box and stamps it onto an ArtImage through SDL2_ttf. WriteText opens
 * the font at shrinking sizes until the measured line fits, renders the letters to a surface, and
 * blends that surface's alpha into the picture in the wanted colour. An outline is a separate,
 * wider rendering stamped first, so the letters cover its middle. Fonts and surfaces sit in owning
 * handles, so an exception on the way releases them.
 */
#include "app/artgen/art_text.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <SDL_ttf.h>

#include "engine/ui/font_library.h"

namespace artgen {

namespace {

struct FontCloser {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
struct SurfaceFreer {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using FontHandle = std::unique_ptr<TTF_Font, FontCloser>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceFreer>;

// Starts SDL2_ttf if it is not running yet, so callers need no setup. The returned handle owns the
// font.
FontHandle Open(bool bold, int size) {
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL2_ttf: ") + TTF_GetError());
  const std::string file = std::string(engine::FontLibrary::kFontDirectory) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  FontHandle font(TTF_OpenFont(file.c_str(), size));
  if (!font) throw std::runtime_error("cannot open " + file + ": " + TTF_GetError());
  return font;
}

// The letters' coverage, white on transparent.
SurfaceHandle Render(TTF_Font* font, const std::string& text) {
  SurfaceHandle rendered(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!rendered) throw std::runtime_error("cannot draw the text '" + text + "': " + TTF_GetError());
  // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which Stamp relies
  // on when it reads byte 3.
  SurfaceHandle rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) throw std::runtime_error(std::string("cannot convert a text surface: ") + SDL_GetError());
  return rgba;
}

void Stamp(ArtImage& image, SDL_Surface* letters, glm::ivec2 at, engine::Color color) {
  const auto* pixels = static_cast<const std::uint8_t*>(letters->pixels);
  for (int y = 0; y < letters->h; ++y) {
    for (int x = 0; x < letters->w; ++x) {
      // Rows are stepped by pitch, not by width times 4, because a surface may pad its rows. Just
      // the alpha is read; the colour comes from the caller.
      const float coverage = pixels[y * letters->pitch + x * 4 + 3] / 255.0f;
      image.Blend(at.x + x, at.y + y, color, coverage);
    }
  }
}

}  // namespace

void WriteText(ArtImage& image, const std::string& text, glm::vec2 centre, glm::vec2 box, const TextStyle& style) {
  if (text.empty()) return;
  // The line's height is about 1.17 times the size for DejaVu; then shrink until it fits.
  int size = std::max(4, static_cast<int>(box.y / 1.17f));
  // Opened here because a box under 5.85 high gives size 4, for which the loop below does not run.
  FontHandle font = Open(style.bold, size);
  for (int w = 0, h = 0; size > 4; --size) {
    font = Open(style.bold, size);
    if (TTF_SizeUTF8(font.get(), text.c_str(), &w, &h) != 0) throw std::runtime_error(TTF_GetError());
    // Leaves room for the outline on both sides: with a box 44 wide and an outline of 3, the
    // letters may be 38 wide.
    if (w + 2 * style.outline <= box.x && h <= box.y + 2 * style.outline) break;
  }
  if (style.outline > 0) {
    // The outlined surface is larger than the plain one, so each is centred by its own size.
    TTF_SetFontOutline(font.get(), style.outline);
    SurfaceHandle around = Render(font.get(), text);
    Stamp(image, around.get(), glm::ivec2(centre - glm::vec2(around->w, around->h) * 0.5f), style.outlineColor);
    // Back to plain letters for the rendering below, which would otherwise be widened as well.
    TTF_SetFontOutline(font.get(), 0);
  }
  SurfaceHandle letters = Render(font.get(), text);
  Stamp(image, letters.get(), glm::ivec2(centre - glm::vec2(letters->w, letters->h) * 0.5f), style.color);
}

}  // namespace artgen
