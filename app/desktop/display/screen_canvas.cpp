/*
 * Turns rectangles, text lines and textures into SDL copies and fills in floating-point output
 * pixels. Outlines are made of fills, text comes from the shared run cache, and images from the
 * shared texture uploads. Calls take effect in order, later ones over earlier ones, and the draw
 * colour and texture modulation they set remain on the SDL objects afterwards.
 */
#include "app/desktop/display/screen_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font_library.h"

namespace desktop {

namespace {

SDL_FRect Area(const engine::Rect& area) { return {area.x, area.y, area.width, area.height}; }

void SetColor(SDL_Renderer* renderer, engine::Color color) {
  const auto byte = engine::Color::ChannelToByte;
  SDL_SetRenderDrawColor(renderer, byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

}  // namespace

void ScreenCanvas::Fill(const engine::Rect& area, engine::Color color) {
  SetColor(renderer_, color);
  const SDL_FRect rect = Area(area);
  SDL_RenderFillRectF(renderer_, &rect);
}

void ScreenCanvas::Frame(const engine::Rect& area, engine::Color color, float thickness) {
  // Limited to half of each side so that opposite edges meet instead of crossing: a thickness of 8
  // on a 10 x 30 area becomes 5.
  const float t = std::min({thickness, area.width / 2, area.height / 2});
  Fill({area.x, area.y, area.width, t}, color);
  Fill({area.x, area.yMax() - t, area.width, t}, color);
  // The side strips run between the top and bottom ones, so no corner is painted twice, which
  // would show with a translucent colour.
  Fill({area.x, area.y + t, t, area.height - 2 * t}, color);
  Fill({area.xMax() - t, area.y + t, t, area.height - 2 * t}, color);
}

void ScreenCanvas::Text(const engine::Rect& area, const std::string& text, float pixels, engine::Color color,
                        bool bold, Align align) {
  if (text.empty() || pixels < 1) return;
  const auto font = engine::FontLibrary::Get(engine::FontLibrary::kDefaultFontName);
  const engine::FontStyle style = bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
  // Rounded to a whole size first, then lowered one pixel at a time while the text is wider than
  // 94% of the area, 94 pixels for an area of 100. A size that starts at 6 or less is left as it
  // is.
  int size = static_cast<int>(std::lround(pixels));
  // Shrunk until the line fits its area, as a button's label does.
  while (size > 6 && font->MeasureWidth(text, size, style) > area.width * 0.94f) --size;
  const auto byte = engine::Color::ChannelToByte;
  const RunImage* run = text_.Run(*font, style, size, 0, text, {byte(color.r), byte(color.g), byte(color.b), 255});
  if (!run) return;
  // The run is cached by colour without alpha and may be shared with other texts, so its alpha is
  // set anew before each copy.
  SDL_SetTextureAlphaMod(run->texture, byte(color.a));
  const float x = align == Align::Centre ? area.center().x - run->width / 2.0f : area.x;
  // Whole-pixel positions keep the glyphs from being blurred by resampling: a run 33 wide centred
  // on 100 starts at 84, not 83.5.
  const SDL_FRect where{std::round(x), std::round(area.center().y - run->height / 2.0f), static_cast<float>(run->width),
                        static_cast<float>(run->height)};
  SDL_RenderCopyF(renderer_, run->texture, nullptr, &where);
}

bool ScreenCanvas::Image(const engine::Rect& area, const std::shared_ptr<engine::Texture>& texture) {
  SDL_Texture* uploaded = texture ? textures_.Find(texture) : nullptr;
  if (!uploaded) return false;
  // Modulation stays on a texture between copies; both calls reset it so the image shows in its
  // own colours.
  SDL_SetTextureColorMod(uploaded, 255, 255, 255);
  SDL_SetTextureAlphaMod(uploaded, 255);
  const SDL_FRect rect = Area(area);
  SDL_RenderCopyF(renderer_, uploaded, nullptr, &rect);
  return true;
}

}  // namespace desktop
