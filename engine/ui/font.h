#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

constexpr bool IsBold(FontStyle style) { return style == FontStyle::Bold || style == FontStyle::BoldItalic; }
constexpr bool IsItalic(FontStyle style) { return style == FontStyle::Italic || style == FontStyle::BoldItalic; }

// The files of one typeface. Bold uses its own file; without one, and for italic always, the
// regular file is slanted or emboldened the way SDL2_ttf draws it.
struct FontFiles {
  std::string regular;
  std::string bold;
};

// A typeface measured with SDL2_ttf, so what is measured is what a desktop renderer drawing
// with SDL2_ttf shows. Sizes are pixels (points at 72 dpi). Metrics are cached per file, size
// and style for the life of the process. A missing font file throws std::runtime_error naming
// the path, when the font is first measured; a size below 1 throws std::invalid_argument.
class Font {
 public:
  // Opens nothing yet: the files are first read when the font is measured. A fontSize below 1
  // throws std::invalid_argument.
  Font(std::string name, FontFiles files, int fontSize, bool dynamic);

  // The name it was made with (the font library's name), and its files.
  const std::string& name() const { return name_; }
  const FontFiles& files() const { return files_; }
  // The size the font is made for.
  int fontSize() const { return fontSize_; }
  // A dynamic font is measured at every size; one that is not is measured at its own size and
  // scaled, as a renderer scales its fixed glyphs.
  bool dynamic() const { return dynamic_; }

  // The measures below are pixels at `size`; a character the font has no glyph for measures 0,
  // and a size below 1 throws std::invalid_argument.
  // How far the pen moves after the character.
  float CharacterAdvance(char32_t character, int size, FontStyle style) const;
  // The height of the character's drawn glyph (its ink, not the line).
  float GlyphHeight(char32_t character, int size, FontStyle style) const;
  // The distance from one baseline to the next.
  float LineHeight(int size, FontStyle style) const;
  // Whether the font file has a glyph for the character.
  bool HasCharacter(char32_t character) const;
  // The width of one line of UTF-8 text as drawn, kerning included; 0 for empty text, and
  // std::runtime_error when SDL2_ttf cannot measure it.
  float MeasureWidth(std::string_view utf8, int size, FontStyle style) const;

 private:
  // Calls use(face, scale) with the open face for the size and style; what it measures is
  // multiplied by scale.
  template <class Use>
  auto UseFace(int size, FontStyle style, Use&& use) const;

  std::string name_;
  FontFiles files_;
  int fontSize_;
  bool dynamic_;
};

}  // namespace engine
