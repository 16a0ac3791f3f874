#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/font.h"

namespace Tessarin::Utility {

// Checks that a font can show a text.
class FontUtility {
 public:
  // The engine's default font unless another was set.
  static std::shared_ptr<const engine::Font> DefaultFont();
  static void SetDefaultFont(std::shared_ptr<const engine::Font> font);

  // Whether the font has a glyph for the code point.
  static bool FontHasCharacter(const engine::Font& font, char32_t character);
  // False, with a warning naming it, at the first character of the UTF-8 text the font lacks.
  static bool ValidateText(const engine::Font& font, std::string_view text);
};

}  // namespace Tessarin::Utility
