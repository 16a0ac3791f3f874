#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>

#include "app/desktop/display/warn_once.h"
#include "engine/ui/font.h"

namespace desktop {

// A stretch of text drawn once in one colour, its glyphs' coverage in the alpha channel.
struct RunImage {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// Draws text runs with SDL2_ttf from the font files the engine measures with (the same file,
// bold and slant choice as engine::Font), at the pixel size they appear at. Faces and drawn
// runs are kept while they are used and dropped after a while without use.
class TextPainter {
 public:
  TextPainter(SDL_Renderer* renderer, WarnOnce& warn);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // The run at `pixels` size in the colour of `ink` (its alpha is left to the texture's alpha
  // modulation); with `outline` above 0 its outline of that many pixels (an image 2 * outline
  // larger each way, the glyphs `outline` pixels in). The colour is drawn into the image, so
  // copying it needs no colour modulation. Null for empty text or text that cannot be drawn.
  const RunImage* Run(const engine::Font& font, engine::FontStyle style, int pixels, int outline,
                      const std::string& text, SDL_Color ink = {255, 255, 255, 255});
  void EndFrame();

 private:
  using FaceKey = std::tuple<std::string, int, bool, bool, int>;  // file, pixels, bold, italic, outline
  struct Face {
    TTF_Font* font = nullptr;
    std::uint64_t lastUsed = 0;
  };
  struct Drawn {
    RunImage image;
    std::uint64_t lastUsed = 0;
  };
  TTF_Font* FaceFor(const FaceKey& key);

  SDL_Renderer* renderer_;
  WarnOnce& warn_;
  bool started_ = false;
  std::map<FaceKey, Face> faces_;
  std::map<std::tuple<FaceKey, std::string, std::uint32_t>, Drawn> runs_;  // ink as 0xRRGGBB
  std::uint64_t frame_ = 0;
};

}  // namespace desktop
