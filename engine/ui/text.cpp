/*
 * Turns a label's string and settings into coloured runs, then into lines placed in its rectangle,
 * both made on demand and kept in mutable members. Changing the string or the rich text switch
 * marks the runs stale, while layout() notices other changes by comparing a snapshot of its
 * inputs. Making new runs discards that snapshot, so lines made from older runs are not returned.
 * The preferred sizes share the runs but are measured anew at every call.
 */
#include "engine/ui/text.h"

#include <stdexcept>

#include "engine/ui/font_library.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Text::SetText(std::string text) {
  text_ = std::move(text);
  runsValid_ = false;
}

void Text::SetRichText(bool on) {
  richText_ = on;
  runsValid_ = false;
}

void Text::SetFontSize(int size) {
  if (size < 1) throw std::invalid_argument("font size must be at least 1, got " + std::to_string(size));
  fontSize_ = size;
}

void Text::SetOutlineWidth(float width) {
  // Written as a negated test so that NaN, which fails the comparison, is refused too.
  if (!(width >= 0)) throw std::invalid_argument("outline width must not be negative, got " + std::to_string(width));
  outlineWidth_ = width;
}

std::shared_ptr<const Font> Text::font() const {
  if (font_) return font_;
  return FontLibrary::Get(fontName_.empty() ? FontLibrary::kDefaultFontName : fontName_);
}

const std::vector<TextRun>& Text::runs() const {
  // Runs carry the base colour inside them, so a changed colour needs new ones even when the text
  // is the same.
  if (!runsValid_ || runsColor_ != color()) {
    runsColor_ = color();
    if (richText_) {
      runs_ = ParseRichText(text_, runsColor_);
    } else {
      runs_.clear();
      if (!text_.empty()) runs_.push_back({text_, runsColor_});
    }
    runsValid_ = true;
    // LayoutInputs holds neither text nor colour, so clearing it is what makes layout() start
    // again.
    layoutInputs_.reset();
  }
  return runs_;
}

TextLayoutSettings Text::SettingsFor(float wrapWidth, float maxHeight) const {
  TextLayoutSettings settings;
  settings.size = fontSize_;
  settings.style = fontStyle_;
  settings.lineSpacing = lineSpacing_;
  settings.wrapWidth = wrapWidth;
  settings.maxHeight = maxHeight;
  return settings;
}

const TextLayout& Text::layout() const {
  const RectTransform* rt = rectTransform();
  LayoutInputs inputs{font(), rt ? rt->rect() : Rect{}, fontSize_, fontStyle_, lineSpacing_, alignment_,
                      horizontalOverflow_, verticalOverflow_};
  runs();  // brings the runs up to date, which forgets a layout of older ones
  if (layoutInputs_ != inputs) {
    layout_ = MakeLayout(inputs.area, *inputs.font);
    // Stored after MakeLayout returns, so if that throws, the old snapshot still describes the old
    // layout_.
    layoutInputs_ = std::move(inputs);
  }
  return layout_;
}

TextLayout Text::MakeLayout(const Rect& area, const Font& font) const {
  constexpr float kUnbounded = std::numeric_limits<float>::infinity();
  const float wrapWidth = horizontalOverflow_ == HorizontalOverflow::Wrap ? area.width : kUnbounded;
  // A little slack so a line exactly as tall as the box is not lost to rounding.
  const float maxHeight = verticalOverflow_ == VerticalOverflow::Truncate ? area.height + 1e-3f : kUnbounded;
  TextLayout result = LayoutText(runs(), font, SettingsFor(wrapWidth, maxHeight));

  // Relies on TextAlignment listing its values row by row: LowerCenter is 7, giving column 1 and
  // row 2.
  const int column = static_cast<int>(alignment_) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(alignment_) / 3;     // 0 upper, 1 middle, 2 lower
  // y grows upwards here: a block 40 high centred on y 0 has its top at 20, and later lines
  // subtract a step each.
  float top = area.yMax();
  if (row == 1) top = area.center().y + result.height * 0.5f;
  if (row == 2) top = area.yMin() + result.height;
  const float step = result.lineHeight * lineSpacing_;
  for (std::size_t i = 0; i < result.lines.size(); ++i) {
    TextLine& line = result.lines[i];
    float x = area.xMin();
    if (column == 1) x = area.center().x - line.width * 0.5f;
    if (column == 2) x = area.xMax() - line.width;
    line.position = {x, top - step * static_cast<float>(i)};
  }
  return result;
}

float Text::preferredWidth() const {
  constexpr float kUnbounded = std::numeric_limits<float>::infinity();
  return LayoutText(runs(), *font(), SettingsFor(kUnbounded, kUnbounded)).width;
}

float Text::preferredHeight() const {
  constexpr float kUnbounded = std::numeric_limits<float>::infinity();
  const RectTransform* rt = rectTransform();
  // Without wrapping or without a rectangle, only '\n' starts a new line.
  const float wrapWidth = horizontalOverflow_ == HorizontalOverflow::Wrap && rt ? rt->rect().width : kUnbounded;
  return LayoutText(runs(), *font(), SettingsFor(wrapWidth, kUnbounded)).height;
}

}  // namespace engine
