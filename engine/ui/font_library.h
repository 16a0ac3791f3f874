#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/font.h"

namespace engine {

// Font names as texts give them, mapped to font files. It knows "DejaVu Sans" (the default),
// "DejaVu Sans Mono" and "DejaVu Serif" from the system's DejaVu fonts, each made for size 16
// and dynamic. A name it does not know gets the default font, with a warning the first time.
class FontLibrary {
 public:
  static constexpr const char* kDefaultFontName = "DejaVu Sans";
  static constexpr const char* kFontDirectory = "/usr/share/fonts/truetype/dejavu/";

  // The font of that name, or the default font for an unknown name (never null); thread-safe.
  static std::shared_ptr<const Font> Get(std::string_view name);
  // Adds or replaces a name; texts of that name use the new font from their next layout. A
  // fontSize below 1 throws std::invalid_argument and changes nothing.
  static void Register(std::string name, FontFiles files, int fontSize = 16, bool dynamic = true);
};

}  // namespace engine
