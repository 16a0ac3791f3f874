#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/screen/rect.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

namespace engine {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

// A label. With rich text on (the default) colour tags in the string become coloured runs;
// the rest of the text has the graphic's colour. The font is looked up by name (see
// FontLibrary); sizes are pixels. The outline is drawn around the glyphs at the given width.
class Text : public Graphic {
 public:
  // The source text, and whether its colour tags are read as tags (else shown as written);
  // either change is laid out again at the next runs() or layout().
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  bool richText() const { return richText_; }
  void SetRichText(bool on);

  // The font library's name of the font; setting it clears a font set with SetFont.
  const std::string& fontName() const { return fontName_; }
  void SetFontName(std::string name) {
    fontName_ = std::move(name);
    font_.reset();
  }
  // In pixels; at least 1, SetFontSize throws std::invalid_argument otherwise.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style) { fontStyle_ = style; }
  // The font set with SetFont, else the font library's font of fontName (never null).
  std::shared_ptr<const Font> font() const;
  // Draws with this font object; null goes back to the font of fontName.
  void SetFont(std::shared_ptr<const Font> font) { font_ = std::move(font); }

  // An outline of outlineWidth pixels in outlineColor around each glyph.
  Color outlineColor() const { return outlineColor_; }
  void SetOutlineColor(Color color) { outlineColor_ = color; }
  float outlineWidth() const { return outlineWidth_; }
  // Zero (no outline) or more.
  void SetOutlineWidth(float width);

  // Where the lines sit in the rectangle, the line height as a multiple of the font's, and
  // whether text wraps at the rectangle's width and is cut at its height (see the enums).
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
  HorizontalOverflow horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalOverflow overflow) { horizontalOverflow_ = overflow; }
  VerticalOverflow verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalOverflow overflow) { verticalOverflow_ = overflow; }

  // The text as shown, in runs of one colour.
  const std::vector<TextRun>& runs() const;
  // The text as shown, without tags.
  std::string displayedText() const { return JoinRuns(runs()); }

  // The lines in the element's rectangle (wrapped and truncated as the overflow settings
  // say), each placed by the alignment in the rectangle's local space. Laid out once and kept
  // until the text, its colour, the font, size, style, spacing, alignment, overflow or the
  // rectangle change.
  const TextLayout& layout() const;
  // The width of the widest paragraph on one line.
  virtual float preferredWidth() const;
  // The height of all the lines, wrapped to the rectangle's width if wrapping is on.
  virtual float preferredHeight() const;

 private:
  TextLayoutSettings SettingsFor(float wrapWidth, float maxHeight) const;

  std::string text_;
  bool richText_ = true;
  std::string fontName_;
  std::shared_ptr<const Font> font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  Color outlineColor_ = Color::Black();
  float outlineWidth_ = 0;
  TextAlignment alignment_ = TextAlignment::UpperLeft;
  float lineSpacing_ = 1.0f;
  HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow_ = VerticalOverflow::Truncate;

  // What a layout was made from; another layout is made when any of it differs.
  struct LayoutInputs {
    std::shared_ptr<const Font> font;  // held, so a font made at its address is another font
    Rect area;
    int size = 0;
    FontStyle style = FontStyle::Normal;
    float lineSpacing = 0;
    TextAlignment alignment = TextAlignment::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    friend bool operator==(const LayoutInputs&, const LayoutInputs&) = default;
  };
  TextLayout MakeLayout(const Rect& area, const Font& font) const;

  mutable std::vector<TextRun> runs_;
  mutable bool runsValid_ = false;
  mutable Color runsColor_;
  mutable std::optional<LayoutInputs> layoutInputs_;  // empty while the runs changed since
  mutable TextLayout layout_;
};

}  // namespace engine
