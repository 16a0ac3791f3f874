#pragma once

#include <string>

#include <glm/glm.hpp>

#include "app/artgen/art_image.h"

namespace artgen {

struct TextStyle {
  engine::Color color = engine::Color::White();
  bool bold = true;
  // A band of this many pixels around the letters, in `outlineColor`; none when 0.
  int outline = 0;
  engine::Color outlineColor = engine::Color::Black();
};

// Writes one line of text centred on `centre`, as large as fits `box` (its width, and its
// height for the letters' full line), with the system's DejaVu fonts through SDL2_ttf. Throws
// std::runtime_error when the font cannot be opened or the text drawn.
void WriteText(ArtImage& image, const std::string& text, glm::vec2 centre, glm::vec2 box, const TextStyle& style);

}  // namespace artgen
