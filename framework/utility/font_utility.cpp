/*
 * Holds the process's default font and checks texts against a font. A mutex guards the chosen
 * font; ValidateText uses just its arguments and stops at the first character it cannot accept.
 */
#include "framework/utility/font_utility.h"

#include <mutex>

#include "engine/ui/font_library.h"
#include "framework/logging/log.h"
#include "framework/utility/utf8.h"

namespace Tessarin::Utility {

namespace {
std::mutex mutex;
std::shared_ptr<const engine::Font>& Chosen() {
  static std::shared_ptr<const engine::Font> font;
  return font;
}
}  // namespace

std::shared_ptr<const engine::Font> FontUtility::DefaultFont() {
  std::lock_guard lock(mutex);
  // Null means nothing was chosen, so SetDefaultFont(nullptr) brings back the engine's font.
  return Chosen() ? Chosen() : engine::FontLibrary::Get(engine::FontLibrary::kDefaultFontName);
}

void FontUtility::SetDefaultFont(std::shared_ptr<const engine::Font> font) {
  std::lock_guard lock(mutex);
  Chosen() = std::move(font);
}

bool FontUtility::FontHasCharacter(const engine::Font& font, char32_t character) { return font.HasCharacter(character); }

bool FontUtility::ValidateText(const engine::Font& font, std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    // Decode moves `at` past the character, so `start` is kept to cut out its bytes: a two-byte
    // character at 3 leaves `at` at 5, and substr(3, 2) is logged.
    const std::size_t start = at;
    const char32_t character = Utf8::Decode(text, at);
    if (character != Utf8::kInvalid && FontHasCharacter(font, character)) continue;
    // The text is an argument, never part of the format: braces in it stay as they are.
    Log::WarningFormat("Unsupported character {0} ({1}) in text {2}", std::string(text.substr(start, at - start)),
                       static_cast<std::uint32_t>(character), text);
    return false;
  }
  return true;
}

}  // namespace Tessarin::Utility
